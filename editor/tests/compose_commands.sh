#!/usr/bin/env bash
# End to end through the command-line tool: the demo album is built, rendered twice, and
# photos are imported, moved, copied and removed; the exit statuses and the files must agree.
set -euo pipefail
quoralis=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
album=$work/demo/album.vq2
failures=0
check() { # description, command...
    local what=$1; shift
    if ! "$@"; then echo "FAILED: $what"; failures=$((failures + 1)); fi
}
results() { find "$work/demo/ResultPicture" -name '*.JPG' | wc -l; }
photos() { # category -> its photo count, from `quoralis info` (JSON keys come sorted)
    "$quoralis" info "$album" | tr -d ' \n' | grep -o "\"CategoryName\":\"$1\",\"CountPhoto\":[0-9]*" |
        grep -o '[0-9]*$'
}

"$quoralis" demo "$work/demo" >/dev/null
check "a second demo into the same folder is refused" bash -c "! '$quoralis' demo '$work/demo' 2>/dev/null"

out=$("$quoralis" render --quiet "$album")
check "the first run makes 12 photos and 5 covers" grep -q '^17 result picture(s) made' <<<"$out"
check "every result picture is on disk" test "$(results)" -eq 17
check "the background file is written" test -s "$work/demo/ResultPicture/Backgroundpicture.jpg"
out=$("$quoralis" render --quiet "$album")
check "the second run remakes nothing (12 photos, 3 category covers)" grep -q '^0 result picture(s) made, 15 up to date' <<<"$out"

printf 'no picture' >"$work/words.jpg"
check "a file that is no picture is refused and reported" \
    bash -c "! '$quoralis' import '$album' Shapes '$work/words.jpg' 2>'$work/err' && grep -q 'not a picture' '$work/err'"
check "a missing file is refused" bash -c "! '$quoralis' import '$album' Shapes '$work/missing.jpg' 2>/dev/null"
check "neither became a photo" test "$(photos Shapes)" -eq 4
# A picture whose stored copy is damaged afterwards: its photo cannot be drawn.
cp "$(find "$work/demo/MainAlbum" -iname '*.jpg' | head -n 1)" "$work/notes.jpg"
check "a picture is imported" "$quoralis" import "$album" Shapes "$work/notes.jpg"
printf 'damaged' >"$work/demo/MainAlbum/notes.jpg"
check "the category now holds 5 photos" test "$(photos Shapes)" -eq 5

check "copying two photos" "$quoralis" copy-photos "$album" Landscapes Shapes 0 1
check "the copies are there" test "$(photos Shapes)" -eq 7
check "moving photos" "$quoralis" move-photos "$album" Shapes 0 5 6
check "removing photos" "$quoralis" remove-photo "$album" Shapes 4 0
check "two photos are gone" test "$(photos Shapes)" -eq 5
check "an unknown category is refused" bash -c "! '$quoralis' remove-photo '$album' Nowhere 0 2>/dev/null"

# The photo that is no picture fails; every other photo still gets its picture.
check "a run with a photo it cannot draw fails" bash -c "! '$quoralis' render --quiet '$album' >'$work/out' 2>'$work/err'"
check "the failing photo is named" grep -q 'notes.jpg' "$work/err"
# Landscapes photo 0 lost its picture with its removed copy; photo 1 and its remaining copy
# shared one file, so both are made anew, each into a file of its own.
check "shared and lost pictures are made again" grep -q '^3 result picture(s) made, .* 1 failed' "$work/out"

exit $((failures > 0))
