#!/usr/bin/env bash
# Assembles a suite folder: the built programs, the generated shipped data and
# a set-up file pointing at folders inside it; beside it, one folder per database of the
# older editor DrevVEZE3 (DEST-drevveze3-db0, -db1, -db2) with its data set, the editor
# and the documenter (which start only from there).
#   assemble-suite.sh BUILD DEST    assembles
#   assemble-suite.sh --check DEST  only tells whether DEST can hold a suite (./run.sh asks
#                                   before it builds)
# Any folder will do: long paths, dots and blanks in names (a name may end in a blank), but
# no comma and no double quote (see refuse_folder).
set -euo pipefail
if [ "${1:-}" = "--check" ]; then check_only=1; build=""; dest="$2"; else check_only=0; build="$1"; dest="$2"; fi
# The older editor's folders stand beside DEST: drop a trailing "/" so that they are not
# made inside it.
while [ "$dest" != "/" ] && [ "${dest%/}" != "$dest" ]; do dest="${dest%/}"; done
# The set-up files keep folders as comma-separated items, some in double quotes: a folder
# whose path holds a comma or a double quote would be read back cut short.  Refused before
# anything is written.
absolute="$dest"
case "$absolute" in /*) ;; *) absolute="$(pwd)/$dest";; esac
refuse_folder() {
  echo "assemble-suite.sh: the suite cannot be assembled in $absolute: its path holds $1." >&2
  echo "The programs' set-up files keep their folders as comma-separated items (some in double quotes)," >&2
  echo "so they would read this folder cut short at the $2.  Choose another folder, one whose path holds" >&2
  echo "no comma and no double quote." >&2
  exit 1
}
case "$absolute" in *,*) refuse_folder "a comma" "comma";; esac
case "$absolute" in *'"'*) refuse_folder "a double quote" "double quote";; esac
[ "$check_only" = 1 ] && exit 0
mkdir -p "$dest"

# repoint_setup FOLDER NAME FIRST: the set-up file NAME of FOLDER (whatever the letter case
# of its name), when it was written for a suite folder that stood elsewhere (the folder was
# copied or moved): its first line names OLD/FIRST/, OLD being another suite folder or a
# folder that is gone.  Its lines that name OLD/residues/, OLD/consumption/ or OLD/work/
# (bare or in double quotes) name FOLDER's instead; every other line (folders the user set
# elsewhere, the company name ...) stays as it is.
repoint_setup() {
  local folder="$1" name="$2" first="$3" file line old
  folder="$(cd "$folder" && pwd)"
  for file in "$folder"/*; do
    [ -f "$file" ] && [ "$(basename "$file" | tr '[:upper:]' '[:lower:]')" = "$name" ] || continue
    IFS= read -r line < "$file" || true
    line="${line%$'\r'}"
    line="${line#\"}"
    line="${line%\"}"
    case "$line" in */"$first"/) old="${line%/"$first"/}";; *) continue;; esac
    [ -n "$old" ] && [ "$old" != "$folder" ] || continue
    [ ! -e "$old" ] || [ -e "$old/DrevSupport.txt" ] || continue
    OLD="$old" NEW="$folder" awk '
      BEGIN { split("residues consumption work", subs, " ") }
      {
        cr = sub(/\r$/, "")
        q = ""
        v = $0
        if (length(v) >= 2 && substr(v, 1, 1) == "\"" && substr(v, length(v), 1) == "\"") {
          q = "\""
          v = substr(v, 2, length(v) - 2)
        }
        for (i = 1; i <= 3; i++)
          if (v == ENVIRON["OLD"] "/" subs[i] "/") v = ENVIRON["NEW"] "/" subs[i] "/"
        printf "%s%s%s%s\n", q, v, q, (cr ? "\r" : "")
      }' "$file" > "$file.new"
    mv -f "$file.new" "$file"
  done
}

if [ -x "$build/bin/sampledata" ]; then
  # The generated data are the same on every run.  The first run also writes a
  # SetupDREVNH.txt pointing at dest/residues/ and dest/consumption/ and a setuptolv.txt
  # pointing at dest/work/ (which holds the residential scenario set residential.agm) and
  # dest/consumption/; a set-up file already there (perhaps
  # changed by the user in the dietary editor or the aggregate program) is kept, pointed at
  # this folder where it names the folders of the suite folder it was copied or moved from.
  repoint_setup "$dest" setupdrevnh.txt residues
  repoint_setup "$dest" setuptolv.txt work
  setup=()
  if ls -1 "$dest" 2>/dev/null | grep -qix 'setupdrevnh\.txt'; then setup+=(--no-setup); fi
  if ls -1 "$dest" 2>/dev/null | grep -qix 'setuptolv\.txt'; then setup+=(--no-aggregate-setup); fi
  "$build/bin/sampledata" --out "$dest" --aggregate --sample-residues --scenarios "${setup[@]}"
fi
here="$(cd "$(dirname "$0")/.." && pwd)"
# The data generator, every benchmark that bench/CMakeLists.txt builds and the older editor
# (it starts only from its database folders, below) stay out of the suite folder.
left_out=" sampledata DrevVEZE3 $(sed -n 's/^suite_program(\([A-Za-z0-9_]*\).*/\1/p' "$here/bench/CMakeLists.txt" | tr '\n' ' ')"
for exe in "$build"/bin/*; do
  name="$(basename "$exe")"
  case "$left_out" in *" $name "*) continue;; esac
  [ -x "$exe" ] && cp -f "$exe" "$dest/$name"
done
# Shipped pages the programs show from their folder (the library manager's help and
# units pages).
cp -f "$here"/shelver10/help/*.rtf "$dest/"
# Programs start one another under other names too (links in the suite folder: the
# dietary launcher starts the documenter as "scriber4.exe").
[ -x "$dest/Scriber10" ] && ln -sf Scriber10 "$dest/scriber4.exe"
# A suite folder assembled before the older editor was left out still holds its copy, which
# cannot start there, and the documenter's link under the name that editor starts it by.
[ -f "$dest/DrevVEZE3" ] && [ ! -L "$dest/DrevVEZE3" ] && rm -f "$dest/DrevVEZE3"
[ -L "$dest/Scriber.exe" ] && [ "$(readlink "$dest/Scriber.exe")" = Scriber10 ] && rm -f "$dest/Scriber.exe"
if [ -x "$build/bin/sampledata" ] && [ -x "$build/bin/DrevVEZE3" ]; then
  for db in 0 1 2; do
    older="$dest-drevveze3-db$db"
    mkdir -p "$older"
    repoint_setup "$older" setupdrevnh.txt residues
    repoint_setup "$older" setup98.fil residues
    setup=()
    if ls -1 "$older" 2>/dev/null | grep -qix 'setup98\.fil'; then setup+=(--no-setup); fi
    "$build/bin/sampledata" --out "$older" --older-build --type "$db" --sample-residues "${setup[@]}" > /dev/null
    cp -f "$build/bin/DrevVEZE3" "$older/DrevVEZE3"
    if [ -x "$build/bin/Scriber10" ]; then
      cp -f "$build/bin/Scriber10" "$older/Scriber10"
      ln -sf Scriber10 "$older/Scriber.exe"
    fi
  done
fi
exit 0
