#!/bin/bash
# Builds the files a Windows user downloads, the same bytes from the same sources:
#   release.sh [OUTPUT_FOLDER]      (default: dist/ in the source tree)
# writes Varnelo-<version>-win64.zip (the program, LICENSE and README.txt),
# Varnelo-<version>-setup.exe (the per-user installer), SHA256SUMS and the Windows
# Package Manager's manifests of the release (Varnelo.Varnelo*.yaml). The version is the
# project's, from CMakeLists.txt, and CHANGELOG.md must say what it changed. Every time
# inside the files is SOURCE_DATE_EPOCH, by default the time of the last commit.
#
# Signed with Authenticode when the maker sets, in the environment:
#   VARNELO_SIGN_CERTIFICATE    the code-signing certificate with its key, a PKCS#12 file
#   VARNELO_SIGN_PASSWORD_FILE  a file whose first line is its password, or else
#   VARNELO_SIGN_PASSWORD       the password itself
#   VARNELO_SIGN_TIMESTAMP      an RFC 3161 time-stamp server, if one is to be asked
# The program (in the ZIP and in the installer), the uninstaller and the installer are
# signed. The password is never printed, written to a file or put on a command line.
# Nothing reaches OUTPUT_FOLDER unless every file was made.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$source_dir/dist}
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() {
  echo "release: $*" >&2
  exit 1
}
trap '(($? == 0)) || echo "release: no release was made; $out holds what it held before" >&2' EXIT

# The settings name files relative to where the maker is, not to the source tree.
signed=false
if [[ -n ${VARNELO_SIGN_CERTIFICATE:-} ]]; then
  [[ -r $VARNELO_SIGN_CERTIFICATE && -f $VARNELO_SIGN_CERTIFICATE ]] ||
    fail "cannot read the certificate VARNELO_SIGN_CERTIFICATE=$VARNELO_SIGN_CERTIFICATE"
  VARNELO_SIGN_CERTIFICATE=$(realpath "$VARNELO_SIGN_CERTIFICATE")
  if [[ -n ${VARNELO_SIGN_PASSWORD_FILE:-} ]]; then
    [[ -r $VARNELO_SIGN_PASSWORD_FILE && -f $VARNELO_SIGN_PASSWORD_FILE ]] ||
      fail "cannot read the certificate's password file VARNELO_SIGN_PASSWORD_FILE=$VARNELO_SIGN_PASSWORD_FILE"
    VARNELO_SIGN_PASSWORD_FILE=$(realpath "$VARNELO_SIGN_PASSWORD_FILE")
  elif [[ -z ${VARNELO_SIGN_PASSWORD+set} ]]; then
    fail "the certificate's password is not given: set VARNELO_SIGN_PASSWORD_FILE to a file that holds it, or VARNELO_SIGN_PASSWORD"
  fi
  export VARNELO_SIGN_CERTIFICATE VARNELO_SIGN_PASSWORD_FILE
  signed=true
else
  # A signing setting without the certificate would give an unsigned release unawares.
  for setting in VARNELO_SIGN_PASSWORD_FILE VARNELO_SIGN_PASSWORD VARNELO_SIGN_TIMESTAMP; do
    [[ -z ${!setting+set} ]] ||
      fail "$setting is set but VARNELO_SIGN_CERTIFICATE is not: set the certificate to sign, or neither for an unsigned release"
  done
fi

cd "$source_dir"
scripts/install-deps.sh

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
    fail "not a git checkout: set SOURCE_DATE_EPOCH"
fi
export SOURCE_DATE_EPOCH
# Archive entries hold local times: make local time the same everywhere.
export TZ=UTC

# A cache of its own, made anew, so that no setting left in a build folder of a
# developer's reaches what users download.
build=$source_dir/build/release
cmake --fresh --preset windows -B "$build" >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || fail "no project version in $build"
version_quad=$version
while [[ $version_quad =~ ^[0-9]+(\.[0-9]+){0,2}$ ]]; do version_quad+=.0; done
# Every published version says what it changed: a heading and at least one line under it.
awk -v heading="## $version" '
  $0 == heading { found = 1; next }
  found && /^## / { exit }
  found && NF { said = 1 }
  END { exit !said }' CHANGELOG.md 2>/dev/null ||
  fail "CHANGELOG.md has no entry for version $version: add a section \"## $version\" saying what it changed"

cmake --build "$build" --target Varnelo

# The maker's addresses, in the About window and at the foot of every page, and the
# address the installer is downloaded from, named in the package manager's manifest, are
# set in CMakeLists.txt: whoever releases checks them here.
cache_value() {  # NAME
  sed -n "s/^$1:STRING=//p" "$build/CMakeCache.txt"
}
site_address=$(cache_value VARNELO_SITE_ADDRESS)
mail_address=$(cache_value VARNELO_MAIL_ADDRESS)
download_address=$(cache_value VARNELO_DOWNLOAD_ADDRESS)
download_address=${download_address//@VERSION@/$version}
[[ $download_address =~ ^[Hh][Tt][Tt][Pp][Ss]?://[^[:space:]]+$ ]] ||
  fail "the download address VARNELO_DOWNLOAD_ADDRESS=\"$download_address\" is not an http or https address"
# What the installer writes in the list of apps, as the manifests claim it.
nsis_define() {  # NAME
  sed -n "s/^!define $1 \"\(.*\)\"$/\1/p" packaging/varnelo.nsi
}
publisher=$(nsis_define PUBLISHER)
display_name=$(nsis_define DISPLAY_NAME)
product_code=$(nsis_define PRODUCT_CODE)
copyright_holder=$(sed -n 's/^Copyright (c) //p' LICENSE)
[[ -n $publisher && -n $display_name && -n $product_code && -n $copyright_holder ]] ||
  fail "cannot read the publisher, display name and product code of packaging/varnelo.nsi and the holder of LICENSE"

stage=$build/stage
made=$build/dist
rm -rf "$stage" "$made"
mkdir -p "$stage" "$made"
cp "$build/ui/Varnelo.exe" "$stage/Varnelo.exe"
sign=$source_dir/packaging/sign-file.sh
nsis_sign=()
if $signed; then
  "$sign" "$stage/Varnelo.exe"
  nsis_sign=(-DSIGN="\"$sign\"")
fi
# Texts for Notepad: CR LF line ends, and README.txt in UTF-8 with a byte order mark
# (its Russian half would otherwise show as the ANSI code page's letters). Its lines
# marked @UNSIGNED@ say that the files carry no signature.
sed 's/$/\r/' LICENSE >"$stage/LICENSE"
if $signed; then unsigned_lines='/^@UNSIGNED@/d'; else unsigned_lines='s/^@UNSIGNED@//'; fi
{ printf '\xEF\xBB\xBF'; sed -e "$unsigned_lines" -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/README.txt; } >"$stage/README.txt"
# Neither the umask nor the checkout's time may reach the archives.
chmod 644 "$stage"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

zip_file=Varnelo-$version-win64.zip
setup_file=Varnelo-$version-setup.exe
# The finish page's picture (164 x 314, the size the page is made for): the program's
# largest icon on the icon's own dark blue. A BMP holds no time, and -strip leaves out
# any other record of where and when it was made; the installer keeps the file's time,
# as it does the stage's.
picture=$build/installer-picture.bmp
convert -size 164x314 'xc:rgb(20,30,90)' \( 'ui/resources/varnelo.ico[-1]' -resize 128x128 \) \
  -gravity north -geometry +0+48 -composite -strip -type TrueColor "BMP3:$picture"
touch -d "@$SOURCE_DATE_EPOCH" "$picture"

# -X: no extra fields (owner, Unix times); -D: no folder entries; the order is fixed.
(cd "$stage" && zip -q -X -D -9 "$made/$zip_file" Varnelo.exe LICENSE README.txt)

makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DVERSION_QUAD="$version_quad" -DSTAGE="$stage" \
  -DICON="$source_dir/ui/resources/varnelo.ico" -DPICTURE="$picture" \
  -DCOPYRIGHT_HOLDER="$copyright_holder" -DOUTFILE="$made/$setup_file" \
  "${nsis_sign[@]}" packaging/varnelo.nsi
if $signed; then
  "$sign" "$made/$setup_file"
fi

(cd "$made" && sha256sum "$zip_file" "$setup_file" >SHA256SUMS)

# The manifests, from packaging/winget with their values filled in.
installer_sum=$(sha256sum "$made/$setup_file" | cut -d' ' -f1)
substitution() {  # PLACEHOLDER VALUE: a sed command that puts VALUE for @PLACEHOLDER@
  printf 's|@%s@|%s|g\n' "$1" "$(printf '%s' "$2" | sed 's/[&|\\]/\\&/g')"
}
manifest_values=$(
  substitution VERSION "$version"
  substitution PUBLISHER "$publisher"
  substitution DISPLAY_NAME "$display_name"
  substitution PRODUCT_CODE "$product_code"
  substitution COPYRIGHT_HOLDER "$copyright_holder"
  substitution SITE_ADDRESS "$site_address"
  substitution INSTALLER_URL "$download_address/$setup_file"
  substitution INSTALLER_SHA256 "${installer_sum^^}"
)
manifests=()
for template in packaging/winget/*.yaml; do
  manifest=$(basename "$template")
  sed "$manifest_values" "$template" >"$made/$manifest"
  ! grep -n '@[A-Z0-9_]*@' "$made/$manifest" >&2 || fail "$template has a value release.sh does not fill in"
  manifests+=("$manifest")
done

# Only whole releases reach the output folder.
for file in "$zip_file" "$setup_file" SHA256SUMS "${manifests[@]}"; do
  mv -f "$made/$file" "$out/$file"
done
rmdir "$made"

echo "release: Varnelo $version in $out$($signed && echo ", signed with $VARNELO_SIGN_CERTIFICATE"):"
(cd "$out" && cat SHA256SUMS)
# A placeholder is any address on a host that is reserved for examples.
placeholder() {  # ADDRESS
  [[ $1 =~ (^|[.@/])example\.(org|com|net)($|[/:]) || $1 =~ \.(example|invalid|test)($|[/:]) ]] &&
    printf ' (a placeholder)'
  true
}
echo "release: the maker's web site $site_address$(placeholder "$site_address")," \
  "mail address $mail_address$(placeholder "$mail_address")," \
  "the installer's download address $download_address$(placeholder "$download_address")" \
  "(each set in CMakeLists.txt)"
