#!/bin/sh
# Formats the C++ sources with the project's .clang-format (`make format`), or with --check changes nothing, names
# each file that differs and fails (the test tst_format, so `make test` and .ci/run fail on unformatted code).
# Both take the same files: every *.cpp and *.h below src/, tests/, bench/, fuzz/ and tools/.
# Usage: format.sh [--check]
set -eu

check=no
if [ "${1:-}" = "--check" ]; then
    check=yes
    shift
fi
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "format: $clang_format not found; scripts/install-deps.sh test installs it" >&2
    exit 2
fi

# A folder that is missing or holds no source is no error; xargs -r runs nothing for no files.
folders=""
for folder in src tests bench fuzz tools; do
    [ -d "$folder" ] && folders="$folders $folder"
done
[ -n "$folders" ] || exit 0
sources() {
    # shellcheck disable=SC2086 # the folders are plain names without spaces
    find $folders -type f \( -name '*.cpp' -o -name '*.h' \) -print0
}

if [ "$check" = no ]; then
    sources | xargs -0 -r "$clang_format" -i
    exit 0
fi
if output=$(sources | xargs -0 -r "$clang_format" --dry-run -Werror --ferror-limit=1 2>&1); then
    exit 0
fi
# One line for each file that differs, where its first difference is.
if printf '%s\n' "$output" | grep 'error:'; then
    echo "format: the files above differ from .clang-format; 'make format' formats them"
else
    printf '%s\n' "$output"
    echo "format: $clang_format failed"
fi
exit 1
