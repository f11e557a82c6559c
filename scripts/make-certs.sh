#!/usr/bin/env bash
# Creates the local certificate authority and the certificates the dev server and the
# HTTPS tests use: scripts/make-certs.sh [DIR] (default: build/certs in the repository).
#   ca.crt                          the local CA the game trusts in development (CORVEL_CA_BUNDLE)
#   server.crt, server.key          127.0.0.1 / localhost, signed by ca.crt
#   wrong-host.crt, wrong-host.key  signed by ca.crt for another host name only
#   unknown-ca.crt                  a CA nobody trusts
#   unknown-server.crt/.key         127.0.0.1 / localhost, signed by unknown-ca.crt
# Existing valid files are kept; safe to run again and from several processes at once.
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
require openssl

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$repo/build/certs}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

# One writer at a time; the others wait and then find everything in place.
exec 9>"$dir/.lock"
flock 9

valid() {
  local ca=$1 cert=$2 key=$3
  [ -s "$dir/$ca" ] && [ -s "$dir/$cert" ] && [ -s "$dir/$key" ] &&
    openssl verify -CAfile "$dir/$ca" "$dir/$cert" >/dev/null 2>&1 &&
    openssl x509 -checkend 86400 -noout -in "$dir/$cert" >/dev/null 2>&1
}

if valid ca.crt server.crt server.key && valid ca.crt wrong-host.crt wrong-host.key &&
  valid unknown-ca.crt unknown-server.crt unknown-server.key; then
  exit 0
fi

work="$(mktemp -d "$dir/.work.XXXXXX")"
trap 'rm -rf "$work"' EXIT

new_key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1" 2>/dev/null; }

make_ca() { # name subject
  new_key "$work/$1.key"
  openssl req -x509 -new -key "$work/$1.key" -sha256 -days 3650 -subj "$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -out "$work/$1.crt"
}

make_leaf() { # name ca subject subjectAltName
  new_key "$work/$1.key"
  openssl req -new -key "$work/$1.key" -subj "$3" -out "$work/$1.csr"
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' \
    "$4" >"$work/$1.ext"
  openssl x509 -req -in "$work/$1.csr" -CA "$work/$2.crt" -CAkey "$work/$2.key" -CAcreateserial \
    -days 825 -sha256 -extfile "$work/$1.ext" -out "$work/$1.crt" 2>/dev/null
}

make_ca ca "/CN=Corvel Yard Development CA"
make_leaf server ca "/CN=127.0.0.1" "IP:127.0.0.1,DNS:localhost"
make_leaf wrong-host ca "/CN=wrong-host.invalid" "DNS:wrong-host.invalid"
make_ca unknown-ca "/CN=Unknown Test CA"
make_leaf unknown-server unknown-ca "/CN=127.0.0.1" "IP:127.0.0.1,DNS:localhost"

# The CAs' keys go away with the work dir: nothing is signed with them again.
for f in ca.crt server.crt server.key wrong-host.crt wrong-host.key unknown-ca.crt unknown-server.crt \
  unknown-server.key; do
  mv -f "$work/$f" "$dir/$f"
done
chmod 600 "$dir"/*.key
echo "make-certs: certificates written to $dir"
