#!/bin/sh
# The include graph of src/ between its folders, from the #include "folder/..." lines: one line per edge with
# the number of includes and the files that make them.
# Usage: include-graph.sh [--check] [source folder, default: src next to this script]
#   --check  also lists every include that points up or sideways and fails if there is one. The layers:
#              core/                          includes no other folder;
#              spelling/                      includes core/ only;
#              editor/                        includes core/ and spelling/, whose marks it draws;
#              files/, print/, help/          include core/ only: neither app/ above them nor each other, so
#                                             each part is built and tested on core/ alone;
#              app/                           includes any of them and puts the parts together;
#              main.cpp                       (the program's entry) may include any folder.
set -eu

check=no
if [ "${1:-}" = "--check" ]; then
    check=yes
    shift
fi
src=${1:-$(dirname "$0")/../src}
cd "$src"

# "from to file" for every include of another folder; files directly in src/ count as the folder "main".
edges=$(find . -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
    file=${file#./}
    case "$file" in
    */*) from=${file%%/*} ;;
    *) from=main ;;
    esac
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*".*/\1/p' "$file" | while read -r to; do
        if [ "$to" != "$from" ] && [ -d "$to" ]; then
            echo "$from $to $file"
        fi
    done
done)

[ -n "$edges" ] || exit 0
echo "$edges" | awk '
    { key = $1 " -> " $2; count[key]++; if (!((key, $3) in seen)) { seen[key, $3] = 1; files[key] = files[key] " " $3 } }
    END { for (key in count) printf "%-18s %3d %s\n", key, count[key], files[key] }' | sort

[ "$check" = yes ] || exit 0
wrong=$(echo "$edges" | awk '
    function part(f) { return f == "spelling" || f == "files" || f == "print" || f == "help" }
    $1 == "core" || (part($1) && $2 != "core") || ($1 == "editor" && $2 != "core" && $2 != "spelling") {
        print "  " $3 " includes " $2 "/"
    }')
if [ -n "$wrong" ]; then
    echo "Includes pointing up or sideways:"
    echo "$wrong"
    exit 1
fi
