#!/usr/bin/env bash
# Signs Tassula.exe and the MSI as a school's IT department would, with a
# certificate made for the test: builds the Windows packages with it, checks
# both signatures against it with osslsigncode, expects a flipped byte to
# break each, and signing the same bytes again to give the same file. Leaves the
# signed zip in OUT_FOLDER, for a game under Wine.
# Usage: signing.sh SOURCE_ROOT OUT_FOLDER
set -euo pipefail
root=$1 out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" \
    -subj "/CN=Tassula test signer" -days 2 2>/dev/null
export TASSULA_SIGN_PASSWORD="a test's own password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/certificate.p12" \
    -passout env:TASSULA_SIGN_PASSWORD

build=$work/build
packages=$build/windows/packaging/windows
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTASSULA_WINDOWS=ON \
    -DTASSULA_SIGN_PKCS12="$work/certificate.p12" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tassula_windows_build >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; exit 1; }
mkdir -p "$work/first"
cp "$packages"/Tassula-*.msi "$packages"/Tassula-*.zip "$work/first/"
(cd "$work/first" && python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extract("Tassula/Tassula.exe")' \
    Tassula-*.zip)

verifies() {
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$1" >"$work/verify.log" 2>&1 &&
        grep -q "Signature verification: ok" "$work/verify.log"
}

for signed in "$work"/first/Tassula/Tassula.exe "$work"/first/Tassula-*.msi; do
    verifies "$signed" || fail "$(basename "$signed")'s signature does not verify: $(tail -n 5 "$work/verify.log")"
    cp "$signed" "$work/flipped"
    python3 -c 'import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[len(data) // 3] ^= 0x01
open(path, "wb").write(data)' "$work/flipped"
    if verifies "$work/flipped"; then
        fail "$(basename "$signed") with a flipped byte still verifies"
    fi
done

# Signed again at the same fixed time, the same bytes: the exe as the build
# left it before signing, and the MSI with its signature taken off.
signedAt=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/first/Tassula/Tassula.exe" |
    sed -nE 's/.*Signing time: (.*)/\1/p' | head -n 1)
time=$(date --utc --date="$signedAt" '+%Y-%m-%d %H:%M:%S')
epoch=$(date --utc --date="$signedAt" +%s)
cp "$build/windows/win32/Tassula.exe" "$work/again.exe"
osslsigncode remove-signature -in "$(ls "$work"/first/Tassula-*.msi)" -out "$work/again.msi" >/dev/null
for file in "$work/again.exe" "$work/again.msi"; do
    cmake -DFILE="$file" -DPKCS12="$work/certificate.p12" "-DTIME=$time" -DEPOCH="$epoch" -DNAME=Tassula \
        -P "$root/packaging/windows/sign.cmake"
done
cmp "$work/first/Tassula/Tassula.exe" "$work/again.exe" || fail "the exe signed again differs"
cmp "$(ls "$work"/first/Tassula-*.msi)" "$work/again.msi" || fail "the MSI signed again differs"

mkdir -p "$out"
cp "$work"/first/Tassula-*.zip "$out/"
echo "Tassula.exe and the MSI signed, verified, broken by a flipped byte, and the same when signed again"
