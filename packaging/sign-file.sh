#!/bin/bash
# Signs a Windows program in place with Authenticode, for scripts/release.sh and, through
# NSIS's !uninstfinalize, for the uninstaller before it goes into the installer:
#   sign-file.sh FILE
# The release's settings come from the environment: VARNELO_SIGN_CERTIFICATE (a PKCS#12
# file), its password as the first line of the file VARNELO_SIGN_PASSWORD_FILE or else in
# VARNELO_SIGN_PASSWORD, and VARNELO_SIGN_TIMESTAMP, an RFC 3161 time-stamp server, used
# only when set. The signing time is SOURCE_DATE_EPOCH, so that the same certificate
# signs the same bytes the same way. The password reaches osslsigncode on its standard
# input: a command line can be read by every user of the machine. FILE is replaced only
# by a whole signed copy.
set -euo pipefail

file=$1
signed=$file.signing
trap 'rm -f "$signed"' EXIT

password() {
  if [[ -n ${VARNELO_SIGN_PASSWORD_FILE:-} ]]; then
    head -n 1 -- "$VARNELO_SIGN_PASSWORD_FILE"
  else
    printf '%s\n' "${VARNELO_SIGN_PASSWORD-}"
  fi
}

options=(-pkcs12 "$VARNELO_SIGN_CERTIFICATE" -readpass /dev/stdin -h sha256 -n Varnelo
  -time "$SOURCE_DATE_EPOCH")
if [[ -n ${VARNELO_SIGN_TIMESTAMP:-} ]]; then
  options+=(-ts "$VARNELO_SIGN_TIMESTAMP")
fi
if ! said=$(password | osslsigncode sign "${options[@]}" -in "$file" -out "$signed" 2>&1); then
  {
    echo "release: cannot sign $(basename "$file") with the certificate $VARNELO_SIGN_CERTIFICATE;" \
      "osslsigncode says:"
    grep -v -e '^Failed$' -e '^$' <<<"$said" | sed 's/^/  /'
  } >&2
  exit 1
fi
mv -f "$signed" "$file"
