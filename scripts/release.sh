#!/bin/bash
# Builds the files a Windows user downloads, the same bytes from the same sources:
#   release.sh [OUTPUT_FOLDER]      (default: dist/ in the source tree)
# writes Varnelo-<version>-win64.zip (the program, LICENSE and README.txt),
# Varnelo-<version>-setup.exe (the per-user installer) and SHA256SUMS. The version
# is the project's, from CMakeLists.txt. Every time inside the files is
# SOURCE_DATE_EPOCH, by default the time of the last commit.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
out=${1:-$source_dir/dist}

scripts/install-deps.sh

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
    { echo "release: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
# Archive entries hold local times: make local time the same everywhere.
export TZ=UTC

# A cache of its own, made anew, so that no setting left in a build folder of a
# developer's reaches what users download.
build=$source_dir/build/release
cmake --fresh --preset windows -B "$build" >/dev/null
cmake --build "$build" --target Varnelo

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || { echo "release: no project version in $build" >&2; exit 1; }
version_quad=$version
while [[ $version_quad =~ ^[0-9]+(\.[0-9]+){0,2}$ ]]; do version_quad+=.0; done
# The maker's addresses, in the About window and at the foot of every page, are set in
# CMakeLists.txt: whoever releases checks them here.
cache_value() {  # NAME
  sed -n "s/^$1:STRING=//p" "$build/CMakeCache.txt"
}
site_address=$(cache_value VARNELO_SITE_ADDRESS)
mail_address=$(cache_value VARNELO_MAIL_ADDRESS)

stage=$build/stage
rm -rf "$stage"
mkdir -p "$stage" "$out"
cp "$build/ui/Varnelo.exe" "$stage/Varnelo.exe"
# Texts for Notepad: CR LF line ends, and README.txt in UTF-8 with a byte order mark
# (its Russian half would otherwise show as the ANSI code page's letters).
sed 's/$/\r/' LICENSE >"$stage/LICENSE"
{ printf '\xEF\xBB\xBF'; sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/README.txt; } >"$stage/README.txt"
# Neither the umask nor the checkout's time may reach the archives.
chmod 644 "$stage"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

zip_file=Varnelo-$version-win64.zip
setup_file=Varnelo-$version-setup.exe
rm -f "$out/$zip_file" "$out/$setup_file" "$out/SHA256SUMS"
# The welcome and finish pages' picture (164 x 314, the size the pages are made for):
# the program's largest icon on the icon's own dark blue. A BMP holds no time, and
# -strip leaves out any other record of where and when it was made; the installer
# keeps the file's time, as it does the stage's.
picture=$build/installer-picture.bmp
convert -size 164x314 'xc:rgb(20,30,90)' \( 'ui/resources/varnelo.ico[-1]' -resize 128x128 \) \
  -gravity north -geometry +0+48 -composite -strip -type TrueColor "BMP3:$picture"
touch -d "@$SOURCE_DATE_EPOCH" "$picture"

# -X: no extra fields (owner, Unix times); -D: no folder entries; the order is fixed.
(cd "$stage" && zip -q -X -D -9 "$out/$zip_file" Varnelo.exe LICENSE README.txt)

makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DVERSION_QUAD="$version_quad" -DSTAGE="$stage" \
  -DICON="$source_dir/ui/resources/varnelo.ico" -DPICTURE="$picture" -DOUTFILE="$out/$setup_file" \
  packaging/varnelo.nsi

(cd "$out" && sha256sum "$zip_file" "$setup_file" >SHA256SUMS)
echo "release: Varnelo $version in $out:"
(cd "$out" && cat SHA256SUMS)
echo "release: the maker's web site $site_address, mail address $mail_address (set in CMakeLists.txt)"
