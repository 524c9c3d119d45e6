#!/usr/bin/env bash
# tools/assemble-suite.sh and ./run.sh on the folders they are given:
# - a destination whose path holds a comma or a double quote (the set-up files keep folders
#   as comma-separated items) is refused with its reason and what to do, and nothing is
#   written: not by the assembling script, and not by ./run.sh, which refuses such a clone
#   before it installs or builds anything;
# - the suite folder holds the programs that start there, under the names the README's
#   table gives them, and the older editor only in its database folders, also where a suite
#   folder assembled before still held it;
# - a suite folder copied or moved elsewhere and assembled there again has set-up files that
#   name its own folders (and no longer those of the folder it came from, into which nothing
#   is written), with the rest of their lines and the folders the user set elsewhere kept.
# Usage: assemble_suite_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/assemble test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "$*"
  status=1
}

# ---- refused destinations
# refused NAME FOLDER DEST [--check]: assembling into DEST (relative to FOLDER, which exists
# and is empty) is refused with the reason and leaves FOLDER empty.
refused() {
  local name="$1" folder="$2" dest="$3" mode="${4:-}"
  mkdir -p "$folder"
  local out="$work/out" rc=0
  if [ "$mode" = --check ]; then
    (cd "$folder" && bash "$src/tools/assemble-suite.sh" --check "$dest") > "$out" 2>&1 || rc=$?
  else
    (cd "$folder" && bash "$src/tools/assemble-suite.sh" "$build" "$dest") > "$out" 2>&1 || rc=$?
  fi
  [ "$rc" -ne 0 ] || fail "$name: accepted"
  grep -q "comma-separated items" "$out" || fail "$name: the message does not say why: $(cat "$out")"
  grep -q "Choose another folder" "$out" || fail "$name: the message does not say what to do: $(cat "$out")"
  [ -z "$(ls -A "$folder")" ] || fail "$name: written: $(ls -A "$folder")"
}
refused "a comma in the suite folder's name" "$work/a" "$work/a/exposure, 2026"
refused "a comma in a folder above" "$work/year, under review/b" "suite"
refused "a double quote" "$work/c" "$work/c/the \"new\" study/suite"
refused "a double quote, asked only" "$work/d" "say \"when\"/suite" --check
refused "a comma, asked only" "$work/e, f" "suite/" --check
# Asked only of a good folder: accepted, nothing written.
mkdir -p "$work/g"
(cd "$work/g" && bash "$src/tools/assemble-suite.sh" --check "suite") || fail "a good folder refused by --check"
[ -z "$(ls -A "$work/g")" ] || fail "--check wrote into a good folder"

# ./run.sh in a clone under a folder with a comma: refused before the install step and the
# build (stand-ins here note that they ran).
clone="$work/exposure, 2026/clone"
mkdir -p "$clone/tools"
cp "$src/run.sh" "$clone/"
cp "$src/tools/assemble-suite.sh" "$clone/tools/"
for step in install-deps.sh build.sh; do
  printf '#!/bin/sh\ntouch "%s/ran"\n' "$work" > "$clone/tools/$step"
  chmod +x "$clone/tools/$step"
done
rc=0
bash "$clone/run.sh" > "$work/out" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "./run.sh in a clone under a comma: accepted"
grep -q "comma-separated items" "$work/out" || fail "./run.sh: the message does not say why: $(cat "$work/out")"
grep -q "clone or move it" "$work/out" || fail "./run.sh: the message does not say what to do: $(cat "$work/out")"
[ ! -e "$work/ran" ] || fail "./run.sh installed or built before it refused the folder"
[ ! -e "$clone/build" ] || fail "./run.sh wrote build/"

# ---- the programs of the suite folder and of the older editor's folders
# programs FOLDER: the names of its executable files and links, sorted, on one line.
programs() {
  local f names=()
  for f in "$1"/*; do
    if [ -L "$f" ] || { [ -f "$f" ] && [ -x "$f" ]; }; then names+=("$(basename "$f")"); fi
  done
  printf '%s\n' "${names[@]}" | LC_ALL=C sort | tr '\n' ' '
}
suite="$work/good/suite"
bash "$src/tools/assemble-suite.sh" "$build" "$suite" > /dev/null
# Assembled again over a suite folder of an earlier layout that held the older editor and
# the documenter's link under the name the older editor starts it by.
cp "$build/bin/DrevVEZE3" "$suite/DrevVEZE3"
ln -sf Scriber10 "$suite/Scriber.exe"
bash "$src/tools/assemble-suite.sh" "$build" "$suite" > /dev/null
want="DrevVEZE40 Longrun40 Peakrun40 Recaster10 Scriber10 Shelver10 Skedit10 scriber4.exe tolv10 "
[ "$(programs "$suite")" = "$want" ] || fail "suite folder: $(programs "$suite")instead of $want"
for db in 0 1 2; do
  want="DrevVEZE3 Scriber.exe Scriber10 "
  [ "$(programs "$suite-drevveze3-db$db")" = "$want" ] ||
    fail "database folder $db: $(programs "$suite-drevveze3-db$db")instead of $want"
done
# The README's table of programs names each program of the suite folder where it stands,
# and no other.
named="$(grep -o 'build/suite/[A-Za-z0-9_.]\+' "$src/README.md" | sed 's|build/suite/||' | LC_ALL=C sort -u | tr '\n' ' ')"
want="DrevVEZE40 Longrun40 Peakrun40 Recaster10 Scriber10 Shelver10 Skedit10 tolv10 "
[ "$named" = "$want" ] || fail "the README names build/suite/: $named instead of $want"
grep -q "build/suite-drevveze3-db0/DrevVEZE3" "$src/README.md" || fail "the README does not name the older editor's folder"
# ---- a suite folder copied or moved, assembled again
# line FILE N: line N of FILE without its CR.
line() { sed -n "${2}p" "$1" | tr -d '\r'; }
first="$work/first/suite"
bash "$src/tools/assemble-suite.sh" "$build" "$first" > /dev/null
sed -i 's/^Sample Data\r$/My Company\r/' "$first/SetupDREVNH.txt"
mkdir -p "$work/mine/work" "$work/copied" "$work/moved"
for f in "$first" "$first"-drevveze3-db*; do cp -a "$f" "$work/copied/"; done
before="$(ls -R "$first")"
# expect_setup SUITE: its set-up files name its own folders, the company name kept.
expect_setup() {
  local suite="$1" db0="$1-drevveze3-db0"
  [ "$(line "$suite/setuptolv.txt" 1)" = "$suite/work/" ] || fail "$suite: working folder $(line "$suite/setuptolv.txt" 1)"
  [ "$(line "$suite/setuptolv.txt" 2)" = "$suite/consumption/" ] || fail "$suite: intake folder $(line "$suite/setuptolv.txt" 2)"
  [ "$(line "$suite/SetupDREVNH.txt" 1)" = "$suite/residues/" ] || fail "$suite: residue folder $(line "$suite/SetupDREVNH.txt" 1)"
  [ "$(line "$suite/SetupDREVNH.txt" 4)" = "My Company" ] || fail "$suite: company name $(line "$suite/SetupDREVNH.txt" 4)"
  [ "$(line "$suite/SetupDREVNH.txt" 5)" = "$suite/consumption/" ] || fail "$suite: consumption folder"
  [ "$(line "$db0/setup98.fil" 1)" = "\"$db0/residues/\"" ] || fail "$db0: residue folder $(line "$db0/setup98.fil" 1)"
  [ "$(line "$db0/SetupDREVNH.txt" 1)" = "$db0/residues/" ] || fail "$db0: residue folder $(line "$db0/SetupDREVNH.txt" 1)"
}
bash "$src/tools/assemble-suite.sh" "$build" "$work/copied/suite" > /dev/null || fail "a copied suite folder not assembled"
expect_setup "$work/copied/suite"
[ "$(ls -R "$first")" = "$before" ] || fail "assembling the copy wrote into the suite folder it was copied from"
[ "$(line "$first/setuptolv.txt" 1)" = "$first/work/" ] || fail "assembling the copy changed the first suite's set-up"
for f in "$first" "$first"-drevveze3-db*; do mv "$f" "$work/moved/"; done
bash "$src/tools/assemble-suite.sh" "$build" "$work/moved/suite" > /dev/null || fail "a moved suite folder not assembled"
expect_setup "$work/moved/suite"
# A working folder of the user's own, elsewhere, stays.
{ printf '%s/mine/work/\r\n' "$work"; tail -n +2 "$work/moved/suite/setuptolv.txt"; } > "$work/setup"
mv "$work/setup" "$work/moved/suite/setuptolv.txt"
bash "$src/tools/assemble-suite.sh" "$build" "$work/moved/suite" > /dev/null
[ "$(line "$work/moved/suite/setuptolv.txt" 1)" = "$work/mine/work/" ] || fail "the user's working folder not kept"
exit $status
