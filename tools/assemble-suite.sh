#!/usr/bin/env bash
# Assembles a suite folder: the built programs, the generated shipped data and
# a set-up file pointing at folders inside it.  Usage: assemble-suite.sh BUILD DEST
set -euo pipefail
build="$1"; dest="$2"
mkdir -p "$dest"
if [ -x "$build/bin/sampledata" ]; then
  # The generated data are the same on every run.  The first run also writes a
  # SetupDREVNH.txt pointing at dest/residues/ and dest/consumption/ and a setuptolv.txt
  # pointing at dest/work/ and dest/consumption/; a set-up file already there (perhaps
  # changed by the user in the dietary editor or the aggregate program) is kept.
  setup=()
  if ls -1 "$dest" 2>/dev/null | grep -qix 'setupdrevnh\.txt'; then setup+=(--no-setup); fi
  if ls -1 "$dest" 2>/dev/null | grep -qix 'setuptolv\.txt'; then setup+=(--no-aggregate-setup); fi
  "$build/bin/sampledata" --out "$dest" --aggregate "${setup[@]}"
fi
for exe in "$build"/bin/*; do
  name="$(basename "$exe")"
  case "$name" in sampledata|*_bench|acute_run) continue;; esac
  [ -x "$exe" ] && cp -f "$exe" "$dest/$name"
done
# Shipped pages the programs show from their folder (the library manager's help and
# units pages).
here="$(cd "$(dirname "$0")/.." && pwd)"
cp -f "$here"/shelver10/help/*.rtf "$dest/"
# Programs start one another under other names too (links in the suite folder).
[ -x "$dest/Scriber10" ] && ln -sf Scriber10 "$dest/scriber4.exe" && ln -sf Scriber10 "$dest/Scriber.exe"
exit 0
