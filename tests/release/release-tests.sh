#!/bin/bash
# The release as its users get it. Two release builds (scripts/release.sh) from two
# clean clones of the last commit, in different folders at different times, must give
# the same bytes, unsigned and signed with a throwaway certificate; the package
# manager's manifests must keep the rules of winget's schema. Then, under Wine in a
# fresh prefix of its own and in Russian settings: the ZIP unpacked into a folder whose
# path has spaces and Cyrillic letters and the program used from there; the installer
# run silently, its shortcut and uninstall entry read back, the installed program used,
# a second install over the first, a third through the installer's pages as a user
# clicks them, and the silent uninstall, after which nothing it made is left; last, the
# signed installer over an earlier version, as the manifests say it installs and as
# they recognise it, and removed with the command its entry gives.
#   release-tests.sh [WORK_FOLDER]     (default: build/release-tests, made anew)
# Prints "ok NAME" or "FAILED NAME: why" for each test and a summary line in CTest's
# words; the exit code is non-zero if any test failed.
set -uo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=${1:-$source_dir/build/release-tests}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
cd "$source_dir" || exit 1
scripts/install-deps.sh >/dev/null || exit 1

commit=$(git rev-parse HEAD) || { echo "release-tests: $source_dir is not a git checkout" >&2; exit 1; }
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  echo "release-tests: the release is built from the last commit; changes not committed are not in it"
fi

passed=0
failed=0
check() {  # NAME COMMAND...: runs the test, which says why on stderr when it fails
  local name=$1 why status
  shift
  why=$("$@" 2>&1 >/dev/null)
  status=$?
  if [[ $status -eq 0 ]]; then
    echo "ok $name"
    passed=$((passed + 1))
  else
    echo "FAILED $name: ${why:-exit code $status}"
    failed=$((failed + 1))
  fi
}
fail() {
  echo "$*" >&2
  return 1
}
# The summary in CTest's words, which scripts/test.sh reads.
finish() {
  local total=$((passed + failed))
  echo "$((total ? 100 * passed / total : 0))% tests passed, $failed tests failed out of $total"
  [[ $failed -eq 0 ]]
  exit
}

# --- Two release builds -------------------------------------------------------------

# The clones' folders differ in name and length, so that a build path left in a file
# changes its bytes; the second build starts after the first has ended.
first=$work/first
second=$work/second-build-elsewhere
release_in() {  # FOLDER
  git clone -q --no-hardlinks "$source_dir" "$1" && git -C "$1" checkout -q --detach "$commit" &&
    bash "$1/scripts/release.sh" "$1/dist" >"$1.log" 2>&1 ||
    fail "$(echo "the release build in $1 failed:"; tail -20 "$1.log")"
}
check "the release builds from a clean clone" release_in "$first"
sleep 1
check "the release builds again from another clone, later" release_in "$second"
[[ $failed -eq 0 ]] || finish

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/build/release/CMakeCache.txt")
zip_file=Varnelo-$version-win64.zip
setup_file=Varnelo-$version-setup.exe
dist=$first/dist

same_bytes() {  # FOLDER: the program built and every file the release wrote in FOLDER
  local name differs=0 first_difference
  [[ $(ls "$first/$1") == "$(ls "$second/$1")" ]] ||
    fail "the two builds wrote different files in $1: $(ls "$first/$1" | tr '\n' ' ')and $(ls "$second/$1" | tr '\n' ' ')" ||
    return 1
  for name in build/release/ui/Varnelo.exe $(cd "$first/$1" && ls | sed "s|^|$1/|"); do
    if ! cmp -s "$first/$name" "$second/$name"; then
      first_difference=$(cmp "$first/$name" "$second/$name" 2>&1 | head -1)
      echo "$name differs between the two builds: $first_difference" >&2
      differs=1
    fi
  done
  return "$differs"
}
check "the two release builds give the same bytes" same_bytes dist

# Whoever releases sees the addresses that went into the About window, the pages and the
# manifests, each placeholder said to be one.
addresses_said() {
  local site mail download
  site=$(sed -n 's/^VARNELO_SITE_ADDRESS:STRING=//p' "$first/build/release/CMakeCache.txt")
  mail=$(sed -n 's/^VARNELO_MAIL_ADDRESS:STRING=//p' "$first/build/release/CMakeCache.txt")
  download=$(sed -n 's/^VARNELO_DOWNLOAD_ADDRESS:STRING=//p' "$first/build/release/CMakeCache.txt")
  download=${download//@VERSION@/$version}
  grep -qF "web site $site (a placeholder), mail address $mail (a placeholder), the installer's download address $download (a placeholder)" "$first.log" ||
    fail "the release does not say the addresses it builds with, $site, $mail and $download, as placeholders; it ends:"$'\n'"$(tail -3 "$first.log")"
}
check "the release says the maker's web and mail addresses and the download address it builds with, and that they are placeholders" addresses_said

sums_match() {
  (cd "$dist" && sha256sum --quiet -c SHA256SUMS) >&2 || return 1
  [[ $(cut -d' ' -f3 "$dist/SHA256SUMS" | tr '\n' ' ') == "$zip_file $setup_file " ]] ||
    fail "SHA256SUMS does not list exactly the ZIP and the installer"
}
check "SHA256SUMS holds the sums of the ZIP and the installer" sums_match

unzip -q -d "$work/unzipped" "$dist/$zip_file"
zip_contents() {
  local listing expected_time
  listing=$(zipinfo -T "$dist/$zip_file" | awk 'NF >= 8 && $1 ~ /^-/ {print $(NF-1), $NF}')
  expected_time=$(git log -1 --format=%ct "$commit")
  local name time seconds names=()
  while read -r time name; do
    names+=("$name")
    seconds=$(TZ=UTC date -d "${time:0:8} ${time:9:2}:${time:11:2}:${time:13:2}" +%s)
    # An archive's times count in steps of two seconds.
    ((seconds - expected_time <= 1 && expected_time - seconds <= 1)) ||
      fail "$name is dated $time, not at the last commit" || return 1
  done <<<"$listing"
  [[ ${names[*]} == "Varnelo.exe LICENSE README.txt" ]] || fail "the ZIP holds ${names[*]}" || return 1
  cmp "$work/unzipped/Varnelo.exe" "$first/build/release/ui/Varnelo.exe" >&2 || return 1
  local text
  for text in README.txt LICENSE; do
    if grep -q -v $'\r$' "$work/unzipped/$text"; then fail "$text has a line without CR LF"; return 1; fi
  done
  [[ $(head -c 3 "$work/unzipped/README.txt") == $'\xEF\xBB\xBF' ]] || fail "README.txt has no UTF-8 byte order mark" || return 1
  iconv -f UTF-8 -t UTF-16 "$work/unzipped/README.txt" >/dev/null || fail "README.txt is not UTF-8" || return 1
  grep -q "Varnelo $version" "$work/unzipped/README.txt" || fail "README.txt does not name version $version" || return 1
  grep -q 'Запустите Varnelo.exe' "$work/unzipped/README.txt" && grep -q 'Run Varnelo.exe' "$work/unzipped/README.txt" ||
    fail "README.txt does not say in Russian and in English how to start the program" || return 1
  grep -q 'В Windows 10 версии 1903 и новее' "$work/unzipped/README.txt" && grep -q 'From Windows 10 version 1903 on' "$work/unzipped/README.txt" ||
    fail "README.txt does not say in Russian and in English what folder names Windows before 10 1903 takes" || return 1
  diff <(tr -d '\r' <"$work/unzipped/LICENSE") LICENSE >&2 || fail "the ZIP's LICENSE is not the project's"
}
check "the ZIP holds the program, LICENSE and README.txt for Notepad, dated at the last commit" zip_contents

# --- The package manager's manifests ----------------------------------------------

manifest_id=Varnelo.Varnelo
# A value of a manifest, by its path of keys and list positions: Installers.0.InstallerUrl.
manifest_value() {  # MANIFEST-FILE PATH
  python3 - "$@" <<'PYTHON'
import sys, yaml
value = yaml.load(open(sys.argv[1], encoding='utf-8'), Loader=yaml.BaseLoader)
for key in sys.argv[2].split('.'):
    value = value[int(key)] if key.isdigit() else value[key]
print(value)
PYTHON
}
checker=tests/release/check_winget_manifests.py

manifests_follow_schema() {  # DIST
  local faults
  faults=$(python3 "$checker" "$1") || fail "$faults"
}
check "the manifests keep the rules of winget's manifest schema" manifests_follow_schema "$dist"

# The checker itself: each fault planted in a copy of the manifests must be reported,
# naming the field.
checker_finds_faults() {
  local planted=$work/planted-manifests said fault=0 file edit expected
  while IFS='|' read -r file edit expected; do
    rm -rf "$planted" && mkdir "$planted" && cp "$dist"/*.yaml "$planted"/ || return 1
    sed -i "$edit" "$planted/$manifest_id$file"
    if said=$(python3 "$checker" "$planted"); then
      echo "the checker passes $manifest_id$file edited with $edit" >&2
      fault=1
    elif ! grep -qF -- "$expected" <<<"$said"; then
      echo "the checker, on $manifest_id$file edited with $edit, says \"$said\", not \"$expected\"" >&2
      fault=1
    fi
  done <<'FAULTS'
.yaml|s/^PackageIdentifier: .*/PackageIdentifier: Varnelo/|PackageIdentifier: "Varnelo" does not match
.yaml|s/^DefaultLocale: .*/DefaultLocale: en-US/|PackageLocale: "ru-RU", where the version manifest's DefaultLocale is "en-US"
.yaml|s/^ManifestVersion: .*/ManifestVersion: 1.6/|ManifestVersion: "1.6" does not match
.installer.yaml|s/^InstallerType: .*/InstallerType: nsis/|InstallerType: "nsis" is not one of
.installer.yaml|s/^InstallerType: .*//|Installers[0]: InstallerType is required
.installer.yaml|s/^Scope: .*/Scope: perUser/|Scope: "perUser" is not one of user, machine
.installer.yaml|s/^UpgradeBehavior:/UpgradeBehaviour:/|UpgradeBehaviour: is not a field
.installer.yaml|/^    InstallerUrl:/d|Installers[0].InstallerUrl: is required and missing
.installer.yaml|s/^    InstallerUrl: .*/    InstallerUrl: ftp:\/\/example.org\/setup.exe/|Installers[0].InstallerUrl: "ftp://example.org/setup.exe" does not match
.installer.yaml|s/^    InstallerSha256: ..../    InstallerSha256: /|Installers[0].InstallerSha256:
.installer.yaml|s/^  - Architecture: x64/  - Architecture: amd64/|Installers[0].Architecture: "amd64" is not one of
.installer.yaml|s/^  Silent: .*/  Silent: ""/|InstallerSwitches.Silent: "" is shorter than 1
.installer.yaml|s/^PackageVersion: .*/PackageVersion: 0.0.1/|PackageVersion: "0.0.1", where the version manifest has
.locale.ru-RU.yaml|/^License:/d|License: is required and missing
.locale.ru-RU.yaml|s/^PublisherUrl: .*/PublisherUrl: varnelo/|PublisherUrl: "varnelo" does not match
.locale.ru-RU.yaml|s/^ManifestType: .*/ManifestType: locale/|holds 0 manifests of type defaultLocale
.locale.en-US.yaml|s/^PackageLocale: .*/PackageLocale: en_US/|PackageLocale: "en_US" does not match
.locale.en-US.yaml|s/^ShortDescription: .*/ShortDescription: ab/|ShortDescription: "ab" is shorter than 3
FAULTS
  return "$fault"
}
check "the manifest checker reports each fault planted in the manifests, by its field" checker_finds_faults

# What the manifests claim of the installer that is beside them; what it does is checked
# under Wine below.
manifests_claim_release() {  # DIST
  local installer=$1/$manifest_id.installer.yaml download sum claimed
  download=$(sed -n 's/^VARNELO_DOWNLOAD_ADDRESS:STRING=//p' "$first/build/release/CMakeCache.txt")
  download=${download//@VERSION@/$version}
  sum=$(sha256sum "$1/$setup_file" | cut -d' ' -f1)
  claimed=$(manifest_value "$installer" Installers.0.InstallerSha256)
  [[ ${claimed,,} == "$sum" ]] || fail "the installer manifest gives the sum $claimed, the installer's is $sum" || return 1
  claimed=$(manifest_value "$installer" Installers.0.InstallerUrl)
  [[ $claimed == "$download/$setup_file" ]] || fail "the installer manifest gives the address $claimed, not $download/$setup_file" || return 1
  local file
  for file in "$1"/*.yaml; do
    claimed=$(manifest_value "$file" PackageVersion)
    [[ $claimed == "$version" ]] || fail "$(basename "$file") gives the version $claimed, not $version" || return 1
  done
  local holder
  holder=$(sed -n 's/^Copyright (c) //p' LICENSE)
  for file in "$1/$manifest_id".locale.*.yaml; do
    claimed=$(manifest_value "$file" Copyright)
    [[ $claimed == "© $holder" ]] || fail "$(basename "$file") gives the copyright \"$claimed\", LICENSE \"$holder\""
  done
}
check "the manifests name the installer beside them by its address and sum, and the version and copyright of the release" \
  manifests_claim_release "$dist"

# --- Signed -------------------------------------------------------------------------

# A throwaway code-signing certificate, and its password in a file.
certificate=$work/certificate
password=$(head -c 18 /dev/urandom | base64)
mkdir -p "$certificate"
(umask 077 && printf '%s\n' "$password" >"$certificate/password")
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Varnelo release tests" \
  -addext extendedKeyUsage=codeSigning -keyout "$certificate/key.pem" -out "$certificate/certificate.pem" \
  >"$certificate/openssl.log" 2>&1 &&
  openssl pkcs12 -export -inkey "$certificate/key.pem" -in "$certificate/certificate.pem" \
    -passout "file:$certificate/password" -out "$certificate/varnelo.p12" >>"$certificate/openssl.log" 2>&1 ||
  { echo "release-tests: could not make a test certificate:" >&2; cat "$certificate/openssl.log" >&2; exit 1; }
rm "$certificate/key.pem"

# The password from a file in the first clone, from the environment in the second;
# the first build's commands are traced, to see each program started and its arguments.
signed_release_in() {  # FOLDER
  local settings=(VARNELO_SIGN_CERTIFICATE="$certificate/varnelo.p12")
  if [[ $1 == "$first" ]]; then
    settings+=(VARNELO_SIGN_PASSWORD_FILE="$certificate/password")
    # Only the starts of programs stop the traced processes (--seccomp-bpf).
    env "${settings[@]}" strace -f -qq --seccomp-bpf -s 4096 -e trace=execve -o "$1.signed.trace" \
      bash "$1/scripts/release.sh" "$1/dist-signed" >"$1.signed.log" 2>&1
  else
    env "${settings[@]}" VARNELO_SIGN_PASSWORD="$password" bash "$1/scripts/release.sh" "$1/dist-signed" >"$1.signed.log" 2>&1
  fi || fail "$(echo "the signed release build in $1 failed:"; tail -20 "$1.signed.log")"
}
check "the release builds signed with a certificate, its password in a file" signed_release_in "$first"
check "the release builds signed again in the other clone, its password in the environment" signed_release_in "$second"
signed_dist=$first/dist-signed
check "the two signed release builds give the same bytes" same_bytes dist-signed
check "the signed release's manifests keep the rules of winget's schema" manifests_follow_schema "$signed_dist"
check "the signed release's manifests name its installer by its address and sum" manifests_claim_release "$signed_dist"

has_signature() {  # FILE
  rm -f "$work/extracted-signature"
  osslsigncode extract-signature -in "$1" -out "$work/extracted-signature" >/dev/null 2>&1
}
mkdir -p "$work/signed-unzipped"
unzip -q -o -d "$work/signed-unzipped" "$signed_dist/$zip_file"
verified() {  # FILE...: each signed with the test certificate, at the time of the last commit
  local file said expected_time
  expected_time=$(LC_ALL=C TZ=UTC date -d "@$(git log -1 --format=%ct "$commit")" '+%b %e %H:%M:%S %Y')
  for file in "$@"; do
    said=$(osslsigncode verify -CAfile "$certificate/certificate.pem" -in "$file" 2>&1) ||
      fail "osslsigncode does not verify $file:"$'\n'"$said" || return 1
    grep -q "Signing time: $expected_time" <<<"$said" ||
      fail "$file is not signed at the last commit's time, $expected_time:"$'\n'"$(grep -i 'time' <<<"$said")" || return 1
    grep -q '^Timestamp is not available' <<<"$said" || fail "$file carries a time stamp, though no server was named" || return 1
  done
}
check "osslsigncode verifies the signed installer and the program in the signed ZIP" \
  verified "$signed_dist/$setup_file" "$work/signed-unzipped/Varnelo.exe"

# Signing adds the signature and changes nothing else; without a certificate nothing is
# signed, and the ZIP's README says so.
signed_as_unsigned() {
  local removed=$work/signature-removed.exe
  local unsigned
  for unsigned in "$work/unzipped/Varnelo.exe" "$dist/$setup_file"; do
    if has_signature "$unsigned"; then fail "the unsigned release's $(basename "$unsigned") carries a signature"; return 1; fi
  done
  osslsigncode remove-signature -in "$work/signed-unzipped/Varnelo.exe" -out "$removed" >/dev/null || return 1
  cmp "$removed" "$work/unzipped/Varnelo.exe" >&2 || fail "the signed program, its signature removed, is not the unsigned one" || return 1
  grep -q 'no digital signature' "$work/unzipped/README.txt" || fail "the unsigned ZIP's README.txt does not say it is unsigned" || return 1
  ! grep -q -e 'no digital signature' -e 'не подписана' "$work/signed-unzipped/README.txt" ||
    fail "the signed ZIP's README.txt says the program is not signed" || return 1
  cmp "$work/unzipped/LICENSE" "$work/signed-unzipped/LICENSE" >&2
}
check "signing adds the signature to the program and changes nothing else; without a certificate nothing is signed" signed_as_unsigned

# The password is never printed, never written into the build or the output, and never
# on a command line, which every user of the machine can read.
password_kept() {
  local place
  for place in "$first.signed.log" "$second.signed.log" "$first/build" "$first/dist-signed" "$second/build" "$second/dist-signed"; do
    if grep -rqF -- "$password" "$place"; then fail "the password is in $place"; return 1; fi
  done
  grep -q 'execve("[^"]*/osslsigncode"' "$first.signed.trace" || fail "the trace of the signed release shows no osslsigncode" || return 1
  local commands
  commands=$(grep -F -- "$password" "$first.signed.trace")
  [[ -z $commands ]] || fail $'the password is on these command lines:\n'"$commands"
}
check "the certificate's password is never printed, written to the build or the output, or given on a command line" password_kept

# No time-stamp server is asked unless one is named; one named is asked.
timestamp_server() {
  local asked
  asked=$(grep 'execve("[^"]*/osslsigncode"' "$first.signed.trace" | grep -F -- '"-ts"')
  [[ -z $asked ]] || fail $'osslsigncode asked a time-stamp server, though none was named:\n'"$asked" || return 1
  # A server that is not there, on the machine itself: the signing must try it, and fail.
  if VARNELO_SIGN_CERTIFICATE="$certificate/varnelo.p12" VARNELO_SIGN_PASSWORD_FILE="$certificate/password" \
    VARNELO_SIGN_TIMESTAMP=http://127.0.0.1:9/ bash "$first/scripts/release.sh" "$work/dist-timestamped" \
    >"$work/timestamped.log" 2>&1; then
    fail "the release signed with a time-stamp server that is not there"
    return 1
  fi
  grep -qF 'http://127.0.0.1:9/' "$work/timestamped.log" ||
    fail $'the release with a time-stamp server did not try it; it says:\n'"$(tail -5 "$work/timestamped.log")"
}
check "a time-stamp server is asked only when one is named" timestamp_server

# A wrong password fails the release, says why, and leaves no signed file in part and
# nothing in the output folder, whose earlier files stay.
wrong_password() {
  local out=$work/dist-wrong-password said
  mkdir -p "$out" && echo "an earlier release" >"$out/$setup_file"
  printf 'not the password\n' >"$work/wrong-password"
  if said=$(VARNELO_SIGN_CERTIFICATE="$certificate/varnelo.p12" VARNELO_SIGN_PASSWORD_FILE="$work/wrong-password" \
    bash "$first/scripts/release.sh" "$out" 2>&1); then
    fail "the release succeeded with a wrong password"
    return 1
  fi
  grep -q "release: cannot sign Varnelo.exe with the certificate $certificate/varnelo.p12" <<<"$said" &&
    grep -qi 'wrong password' <<<"$said" ||
    fail $'the release with a wrong password does not say why; it ends:\n'"$(tail -5 <<<"$said")" || return 1
  [[ $(ls -A "$out") == "$setup_file" && $(cat "$out/$setup_file") == "an earlier release" ]] ||
    fail "the failed release did not leave the output folder as it was; it holds: $(ls -A "$out" | tr '\n' ' ')" || return 1
}
check "a wrong password fails the release with a clear message and leaves the output folder as it was" wrong_password

# Settings that cannot give the release asked for are refused before anything is built,
# and so is a version that CHANGELOG.md does not describe.
refused() {
  local settings changelog expected said fault=0
  while IFS='|' read -r settings changelog expected; do
    git -C "$first" checkout -q -- CHANGELOG.md
    [[ -z $changelog ]] || sed -i "$changelog" "$first/CHANGELOG.md"
    # shellcheck disable=SC2086 # the settings are words
    if said=$(env $settings bash "$first/scripts/release.sh" "$work/dist-refused" 2>&1); then
      echo "the release was made with \"$settings\" and CHANGELOG.md edited by \"$changelog\"" >&2
      fault=1
    elif ! grep -qF -- "$expected" <<<"$said"; then
      echo "the release with \"$settings\" and CHANGELOG.md edited by \"$changelog\" ends \"$(tail -2 <<<"$said")\", without \"$expected\"" >&2
      fault=1
    fi
  done <<FAULTS
VARNELO_SIGN_PASSWORD_FILE=$certificate/password||VARNELO_SIGN_PASSWORD_FILE is set but VARNELO_SIGN_CERTIFICATE is not
VARNELO_SIGN_TIMESTAMP=http://127.0.0.1:9/||VARNELO_SIGN_TIMESTAMP is set but VARNELO_SIGN_CERTIFICATE is not
VARNELO_SIGN_CERTIFICATE=$certificate/varnelo.p12||the certificate's password is not given
VARNELO_SIGN_CERTIFICATE=$certificate/missing.p12 VARNELO_SIGN_PASSWORD=x||cannot read the certificate VARNELO_SIGN_CERTIFICATE=$certificate/missing.p12
VARNELO_SIGN_CERTIFICATE=$certificate/varnelo.p12 VARNELO_SIGN_PASSWORD_FILE=$certificate/missing||cannot read the certificate's password file
TZ=UTC|s/^## $version\$/## 0.0.1/|CHANGELOG.md has no entry for version $version
TZ=UTC|/^## $version\$/,\$ { /^## $version\$/!d }|CHANGELOG.md has no entry for version $version
FAULTS
  git -C "$first" checkout -q -- CHANGELOG.md
  [[ ! -e $work/dist-refused || -z $(ls -A "$work/dist-refused") ]] || fail "a refused release wrote $(ls "$work/dist-refused")" || return 1
  return "$fault"
}
check "the release refuses signing settings without a certificate or its password, and a version without release notes" refused

# --- Under Wine, as a user ----------------------------------------------------------

# A test program that acts as the user, built from the same commit.
cmake --build "$first/build/release" --target user_driver >"$work/driver.log" 2>&1 ||
  { echo "release-tests: could not build the user driver:" >&2; tail -20 "$work/driver.log" >&2; exit 1; }
driver=$first/build/release/tests/release/user_driver.exe

export VARNELO_WINEPREFIX=$work/wineprefix
# Russian settings, as on a Russian Windows: the system's ANSI code page 1251 (which Wine
# takes from a ru_RU locale), where the program gets UTF-8 as its manifest asks. Wine
# needs that locale in glibc to turn Cyrillic names into Unix ones; it is made here, in
# the work folder.
export VARNELO_WINE_LOCALE=ru_RU.UTF-8
export LOCPATH=$work/locale
mkdir -p "$LOCPATH"
localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 ||
  { echo "release-tests: could not make the locale ru_RU.UTF-8:" >&2; cat "$work/localedef.log" >&2; exit 1; }
trap 'scripts/wine-session --stop' EXIT

wine_run() {
  scripts/wine-run "$@"
}
driver() {
  wine_run "$driver" "$@"
}
# A folder of the user's, as Windows names it and as it is on disk.
windows_folder() {  # VARIABLE
  wine_run cmd /c echo "%$1%" | tr -d '\r'
}
unix_path() {  # WINDOWS-PATH
  wine_run winepath -u "$1" | tr -d '\r'
}

# Wine links the profile's Desktop, Documents and the like to the Unix home: give it
# a home of its own, and make those links real folders, as on Windows, so that all
# that the programs write stays in the prefix.
export HOME=$work/home
mkdir -p "$HOME"
scripts/wine-session --prepare >/dev/null || exit 1
profile=$(windows_folder USERPROFILE)
for folder in "$(unix_path "$profile")"/*; do
  if [[ -L $folder ]]; then rm "$folder" && mkdir "$folder"; fi
done
local_app_data=$(windows_folder LOCALAPPDATA)
start_menu=$(windows_folder APPDATA)'\Microsoft\Windows\Start Menu\Programs'
drive_c=$(unix_path 'C:\')
[[ -d $drive_c && -n $profile && -n $local_app_data ]] || { echo "release-tests: the Wine prefix has no user folders" >&2; exit 1; }

apps_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
portable_folder="$profile"'\Мои программы\Varnelo '"$version"' (portable)'
portable() {
  local folder
  folder=$(unix_path "$portable_folder")
  mkdir -p "$folder" && unzip -q -d "$folder" "$dist/$zip_file" || return 1
  driver write-page "$portable_folder"'\Varnelo.exe' "$portable_folder"'\квадрат 1.htm' >&2 || return 1
  [[ $(driver version "$portable_folder"'\Varnelo.exe' | sed -n 's/^version=//p') == "$version" ]] ||
    fail "the program's version resource does not say $version"
}
check "the unpacked ZIP runs from a folder with spaces and Cyrillic letters and writes a page" portable

# What a user's machine holds that an installer may touch: the files of drive C (bar the
# temporary folder, where the uninstaller runs a copy of itself that Windows removes at
# the next start), the current user's registry (bar Wine's own settings) and the
# machine's list of apps, where an install for all users would go.
snapshot() {  # NAME
  (cd "$drive_c" && find . -path "./users/*/Temp" -prune -o -print | LC_ALL=C sort) >"$work/$1.files"
  local key
  for key in HKEY_CURRENT_USER "HKEY_LOCAL_MACHINE\\$apps_key"; do
    wine_run regedit /E "Z:${work//\//\\}\\$1.utf16.reg" "$key" &&
      iconv -f UTF-16 -t UTF-8 "$work/$1.utf16.reg" | tr -d '\r' || return 1
  done | awk '/^\[/ { keep = ($0 !~ /^\[HKEY_CURRENT_USER\\Software\\Wine(\\|\])/) } keep' >"$work/$1.reg"
}
# The lines of the second snapshot that the first one lacks.
added() {  # BEFORE AFTER KIND
  LC_ALL=C comm -13 <(LC_ALL=C sort -u "$work/$1.$3") <(LC_ALL=C sort -u "$work/$2.$3")
}

install_folder="$local_app_data"'\Programs\Varnelo'
link="$start_menu"'\Varnelo.lnk'

expected_entry() {  # [VALUE...]: name=value lines an install through the pages adds
  local size_bytes=0 file
  for file in Varnelo.exe LICENSE README.txt Uninstall.exe; do
    size_bytes=$((size_bytes + $(stat -c %s "$(unix_path "$install_folder")/$file")))
  done
  printf '%s\n' \
    "DisplayIcon=$install_folder\\Varnelo.exe,0" \
    "DisplayName=Varnelo" \
    "DisplayVersion=$version" \
    "EstimatedSize=$((size_bytes / 1024))" \
    "InstallLocation=$install_folder" \
    "MadeAppsKey=1" \
    "MadeProgramsFolder=1" \
    "NoModify=1" \
    "NoRepair=1" \
    "Publisher=Команда Varnelo" \
    "QuietUninstallString=\"$install_folder\\Uninstall.exe\" /S" \
    "UninstallString=\"$install_folder\\Uninstall.exe\"" "$@" | LC_ALL=C sort
}

# The installed state: exactly these files and the one uninstall entry, with its values.
installed_as_expected() {  # SNAPSHOT SHORTCUT-COMMENT [ENTRY-VALUE...]
  local files expected_files
  files=$(added before-install "$1" files)
  expected_files=$(printf '%s\n' "$local_app_data"'\Programs' "$install_folder" \
    "$install_folder"'\LICENSE' "$install_folder"'\README.txt' "$install_folder"'\Uninstall.exe' \
    "$install_folder"'\Varnelo.exe' "$link" |
    sed -e 's/^C:/./' -e 's/\\/\//g' | LC_ALL=C sort)
  [[ $files == "$expected_files" ]] || fail $'the install made these files:\n'"$files"$'\nnot these:\n'"$expected_files" || return 1
  local name
  for name in Varnelo.exe LICENSE README.txt; do
    cmp "$(unix_path "$install_folder")/$name" "$work/unzipped/$name" >&2 || return 1
  done
  local keys
  keys=$(added before-install "$1" reg | grep '^\[')
  [[ $keys == $'[HKEY_CURRENT_USER\\'"$apps_key"$'\\Varnelo]\n[HKEY_CURRENT_USER\\'"$apps_key"$']' ]] ||
    fail $'the install made these keys:\n'"$keys" || return 1
  local entry
  entry=$(driver registry "$apps_key"'\Varnelo' | LC_ALL=C sort) || return 1
  diff <(expected_entry "${@:3}") <(echo "$entry") >&2 || fail "the uninstall entry differs (< expected, > found)" || return 1
  diff <(printf '%s\n' "target=$install_folder\\Varnelo.exe" "icon=$install_folder\\Varnelo.exe,0" "comment=$2") \
    <(driver shortcut "$link") >&2 || fail "the shortcut differs (< expected, > found)"
}

russian_comment='Магические квадраты нечётного порядка в виде страниц HTML'
english_comment='Magic squares of odd order as HTML pages'

# The installer as it first shows itself, in Russian settings: the language question,
# then the first page.
installer_window=$work/installer-window.txt
installer_shown() {
  driver installer-texts "$dist/$setup_file" >"$installer_window"
}
shown_line() {  # NAME: the values printed under the name, one a line
  sed -n "s/^$1=//p" "$installer_window"
}

# Asked before a language is chosen, so in both, Russian first; the system's language is
# the one offered.
language_question() {
  installer_shown || return 1
  local title text choices offered
  title=$(shown_line question-title)
  text=$(shown_line question-text)
  choices=$(shown_line question-choice | LC_ALL=C sort | tr '\n' ' ')
  offered=$(shown_line question-offers)
  [[ $title == 'Язык установки / Installer Language' && $text == $'Выберите язык.\nPlease select a language.' ]] ||
    fail $'the language question is not asked in Russian, then in English; it reads:\n'"$title"$'\n'"$text" || return 1
  [[ $choices == 'English Русский ' ]] || fail "the language question offers the choices $choices" || return 1
  [[ $offered == Русский ]] || fail "in Russian settings the language question offers \"$offered\", not Русский"
}
check "the installer asks for its language in Russian and in English" language_question

# At the foot of every page, where NSIS would name itself.
installer_foot() {
  local texts
  texts=$(shown_line text)
  grep -qxF "Varnelo $version" <<<"$texts" && ! grep -q Nullsoft <<<"$texts" ||
    fail $'the installer\'s window shows these texts, without "Varnelo '"$version"$'" alone at its foot:\n'"$texts"
}
check "the installer names Varnelo $version at the foot of its pages" installer_foot

install() {
  snapshot before-install || return 1
  wine_run "$dist/$setup_file" /S || fail "the installer ended with code $?" || return 1
  snapshot installed && installed_as_expected installed "$russian_comment"
}
check "the installer installs silently for the user, in Russian, with the shortcut and the uninstall entry" install

installed_program() {
  local target
  target=$(driver shortcut "$link" | sed -n 's/^target=//p')
  driver write-page "$target" "$profile"'\Documents\квадрат 2.htm' >&2 || return 1
  # The user's own file, not the installer's: out of the way of the snapshots.
  rm "$(unix_path "$profile"'\Documents\квадрат 2.htm')"
}
check "the program started through the shortcut writes a page" installed_program

# Over the first install, in English settings this time: the second language.
reinstall() {
  VARNELO_WINE_LOCALE=C.UTF-8 wine_run "$dist/$setup_file" /S || fail "the installer ended with code $?" || return 1
  snapshot reinstalled && installed_as_expected reinstalled "$english_comment" || return 1
  installed_program
}
check "a second install over the first, in English, leaves one working install" reinstall

# The finish page's picture, as the release made it: Varnelo's icon at the
# size the page is made for.
release_picture=$first/build/release/installer-picture.bmp
release_picture_shows_icon() {
  local size icon
  size=$(identify -format '%m %wx%h' "$release_picture" 2>&1)
  [[ $size =~ ^BMP[23]?\ 164x314$ ]] || fail "the release's picture for the finish page is $size, not a BMP of 164x314" || return 1
  # The icon's largest image (its last) at 128 pixels, over the picture's background.
  icon=$work/icon-128.png
  convert 'ui/resources/varnelo.ico[-1]' -resize 128x128 \
    -background "$(convert "$release_picture" -format '%[pixel:p{0,0}]' info:)" -flatten "$icon" || return 1
  compare -metric AE -fuzz 2% -subimage-search "$release_picture" "$icon" null: >/dev/null 2>&1 ||
    fail "the release's picture for the finish page does not show the program's icon (ui/resources/varnelo.ico)"
}

# Through the pages as a user clicks them, in Russian settings, over the English install:
# the finish page shows the release's picture, fitted to its place, and the language
# chosen is kept for the uninstaller.
install_by_pages() {
  local shown=$work/finish-page-picture.bmp fitted=$work/finish-page-expected.png difference
  driver install-by-pages "$dist/$setup_file" "Z:${shown//\//\\}" >"$work/install-by-pages.txt" || return 1
  snapshot installed-by-pages && installed_as_expected installed-by-pages "$russian_comment" InstallerLanguage=1049 || return 1
  convert "$release_picture" -resize "$(identify -format '%wx%h' "$shown")!" "$fitted" || return 1
  # Root mean square of the difference, 0 to 1; NSIS's own pictures differ by 0.3 and more.
  difference=$(compare -metric RMSE "$shown" "$fitted" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.05) }' ||
    fail "the finish page does not show the release's picture (difference ${difference:-unknown}; it shows $shown)"
}
check "the release's picture for the finish page shows Varnelo's icon" release_picture_shows_icon
check "an install through the pages, in Russian, ends on a finish page with that picture" install_by_pages

# The file properties of the program and of the installer give the copyright to LICENSE's
# holder.
copyright_of_license() {
  local holder file said
  holder=$(sed -n 's/^Copyright (c) //p' LICENSE)
  [[ -n $holder ]] || fail "LICENSE names no holder in a line \"Copyright (c) ...\"" || return 1
  for file in "$dist/$setup_file" "$work/unzipped/Varnelo.exe"; do
    said=$(driver version "Z:${file//\//\\}" | sed -n 's/^copyright=//p') || return 1
    [[ $said == "© $holder, MIT License" ]] ||
      fail "$(basename "$file")'s file properties give the copyright \"$said\", not \"© $holder, MIT License\"" || return 1
  done
}
check "the installer's and the program's file properties give the copyright to LICENSE's holder" copyright_of_license

uninstall() {
  local command program
  command=$(driver registry "$apps_key"'\Varnelo' | sed -n 's/^QuietUninstallString=//p')
  [[ $command =~ ^\"([^\"]+)\"\ /S$ ]] || fail "the quiet uninstall command is \"$command\"" || return 1
  program=${BASH_REMATCH[1]}
  wine_run "$program" /S || fail "the uninstaller ended with code $?" || return 1
  # It returns at once, having started its copy in the temporary folder, which removes
  # the files: wait until they and the keys are gone.
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    snapshot uninstalled || return 1
    if cmp -s "$work/before-install.files" "$work/uninstalled.files" &&
      cmp -s "$work/before-install.reg" "$work/uninstalled.reg"; then
      return 0
    fi
    sleep 0.5
  done
  {
    echo "30 s after the uninstall these differ from before the install (< before, > after):"
    diff "$work/before-install.files" "$work/uninstalled.files"
    diff "$work/before-install.reg" "$work/uninstalled.reg"
  } >&2
  return 1
}
check "the silent uninstall leaves no file, shortcut or key behind, and removes nothing else" uninstall

# --- The signed installer as the package manager uses it --------------------------

# An earlier version to upgrade from: the same installer script, built as version 0.9
# from the files the second clone's signed release staged (the first clone's stage is
# what the failed releases left).
earlier_setup=$work/Varnelo-0.9-setup.exe
earlier_built() {
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION=0.9 -DVERSION_QUAD=0.9.0.0 -DSTAGE="$second/build/release/stage" \
    -DICON="$source_dir/ui/resources/varnelo.ico" -DPICTURE="$second/build/release/installer-picture.bmp" \
    -DCOPYRIGHT_HOLDER="$(sed -n 's/^Copyright (c) //p' LICENSE)" -DOUTFILE="$earlier_setup" \
    packaging/varnelo.nsi >"$work/earlier-setup.log" 2>&1 || fail "$(cat "$work/earlier-setup.log")"
}
signed_installer=$signed_dist/$manifest_id.installer.yaml
claimed() {  # PATH: a value the signed release's installer manifest gives
  manifest_value "$signed_installer" "$1"
}
# Where winget puts a location the user asks for, as a Windows path.
custom_folder="$profile"'\Программы Varnelo'
custom_files=("$custom_folder" "$custom_folder"'\LICENSE' "$custom_folder"'\README.txt'
  "$custom_folder"'\Uninstall.exe' "$custom_folder"'\Varnelo.exe' "$link")
as_snapshot_lines() {  # WINDOWS-PATH...: as the snapshots list files of drive C
  printf '%s\n' "$@" | sed -e 's/^C:/./' -e 's/\\/\//g' | LC_ALL=C sort
}

# The earlier version into the folder the user asked for, with the manifest's switches;
# then the signed release with only the silent switch, as an upgrade does: it must go
# into the same folder and leave one entry, keyed by the product code, whose values are
# those the manifest claims.
upgrade() {
  earlier_built || return 1
  snapshot before-upgrade || return 1
  local silent location
  silent=$(claimed InstallerSwitches.Silent)
  location=$(claimed InstallerSwitches.InstallLocation)
  [[ $(claimed InstallerType) == nullsoft && $(claimed Scope) == user && $(claimed Installers.0.Architecture) == x64 ]] ||
    fail "the installer manifest does not claim a per-user 64-bit NSIS installer" || return 1
  # Command lines as winget makes them: the installer's path quoted, then the switches,
  # the install path in them as it is, spaces and all.
  driver run "\"Z:${earlier_setup//\//\\}\" $silent ${location//<INSTALLPATH>/$custom_folder}" >&2 || return 1
  driver run "\"Z:${signed_dist//\//\\}\\$setup_file\" $silent" >&2 || return 1
  snapshot upgraded || return 1
  local files keys product_code
  files=$(added before-upgrade upgraded files)
  [[ $files == "$(as_snapshot_lines "${custom_files[@]}")" ]] ||
    fail $'the earlier version and the upgrade made these files:\n'"$files" || return 1
  product_code=$(claimed ProductCode)
  [[ $(claimed AppsAndFeaturesEntries.0.ProductCode) == "$product_code" ]] ||
    fail "the installer manifest claims two product codes" || return 1
  # One entry, named by the product code, and the list of apps itself if there was none.
  keys=$(added before-upgrade upgraded reg | grep '^\[' | grep -vxF "[HKEY_CURRENT_USER\\$apps_key]")
  [[ $keys == "[HKEY_CURRENT_USER\\$apps_key\\$product_code]" ]] ||
    fail $'the install made these keys, not one entry named by the product code '"$product_code"$':\n'"$keys" || return 1
  local entry name value
  entry=$(driver registry "$apps_key\\$product_code") || return 1
  for name in DisplayName Publisher DisplayVersion; do
    value=$(claimed "AppsAndFeaturesEntries.0.$name")
    grep -qxF "$name=$value" <<<"$entry" ||
      fail "the manifest claims $name \"$value\", the entry holds \"$(sed -n "s/^$name=//p" <<<"$entry")\"" || return 1
  done
  grep -qxF "InstallLocation=$custom_folder" <<<"$entry" ||
    fail "the upgrade did not stay in the folder the earlier version was installed in: $(grep InstallLocation <<<"$entry")" || return 1
  local installed
  installed=$(unix_path "$custom_folder")
  cmp "$installed/Varnelo.exe" "$work/signed-unzipped/Varnelo.exe" >&2 || return 1
  verified "$installed/Uninstall.exe" || return 1
  driver write-page "$custom_folder"'\Varnelo.exe' "$profile"'\Documents\квадрат 3.htm' >&2 || return 1
  rm "$(unix_path "$profile"'\Documents\квадрат 3.htm')"
}
check "the signed installer, run as the manifest says, upgrades an earlier version in its folder to one entry as the manifest claims, with a signed uninstaller, and its program runs" upgrade

# The entry's own quiet command removes everything, as a package manager runs it.
quiet_uninstall() {
  local command
  command=$(driver registry "$apps_key\\$(claimed ProductCode)" | sed -n 's/^QuietUninstallString=//p')
  [[ -n $command ]] || fail "the entry has no QuietUninstallString" || return 1
  local folder
  folder=$(unix_path "$custom_folder")
  driver run "$command" >&2 || return 1
  # The uninstaller's copy works on after it returns: the folder goes last but for the
  # shortcut and the keys, and is watched without starting Wine each time.
  local deadline=$((SECONDS + 30))
  while [[ -e $folder ]] && ((SECONDS < deadline)); do sleep 0.2; done
  while :; do
    snapshot quietly-uninstalled || return 1
    if cmp -s "$work/before-upgrade.files" "$work/quietly-uninstalled.files" &&
      cmp -s "$work/before-upgrade.reg" "$work/quietly-uninstalled.reg"; then
      return 0
    fi
    ((SECONDS < deadline)) || break
    sleep 0.5
  done
  {
    echo "30 s after \"$command\" these differ from before the upgrade (< before, > after):"
    diff "$work/before-upgrade.files" "$work/quietly-uninstalled.files"
    diff "$work/before-upgrade.reg" "$work/quietly-uninstalled.reg"
  } >&2
  return 1
}
check "the entry's QuietUninstallString removes the signed install silently, leaving nothing behind" quiet_uninstall

finish
