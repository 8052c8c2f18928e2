#!/bin/bash
# Checks that every command of the quoralis tool is documented: each command name that
# "QUORALIS --help" lists (its lines "  USAGE   summary", the first word of USAGE) must have
#   - an entry in DOC_FOLDER/man/quoralis.1, a line that starts with \fBNAME\fR (a "-" in
#     the name written "\-", as groff wants it), and
#   - a section in DOC_FOLDER/help/command-line.html, an element with id="NAME", and a link
#     to it (href="#NAME") in the page's index of commands.
# The bash completion DOC_FOLDER/completion/quoralis asks "quoralis --help" for the command
# names when it runs; should it ever keep a list of its own, each name must be in it too.
# Prints each missing entry and exits with status 1 when anything is missing, 2 on a wrong
# call, 0 when all is documented.
#
#   doc/tests/commands_documented.sh build/release/bin/quoralis doc
set -euo pipefail

if (($# != 2)); then
    echo "usage: $0 QUORALIS_BINARY DOC_FOLDER" >&2
    exit 2
fi
tool=$1
doc=${2%/}
man_page=$doc/man/quoralis.1
help_page=$doc/help/command-line.html
completion=$doc/completion/quoralis

for file in "$man_page" "$help_page" "$completion"; do
    if [[ ! -f $file ]]; then
        echo "commands_documented: $file is missing" >&2
        exit 2
    fi
done

# --help needs no display; the tool sets offscreen itself, this only makes sure of it.
help_text=$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$tool" --help) || {
    echo "commands_documented: \"$tool --help\" failed" >&2
    exit 2
}
mapfile -t commands < <(printf '%s\n' "$help_text" |
    awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
if ((${#commands[@]} == 0)); then
    echo "commands_documented: \"$tool --help\" lists no commands" >&2
    exit 2
fi

# The completion keeps no list of its own when it reads the names from "--help".
completion_is_dynamic=
grep -q -- '"$tool" --help' "$completion" && completion_is_dynamic=1

missing=0
for name in "${commands[@]}"; do
    man_name=${name//-/\\-}
    if ! ENTRY="\\fB$man_name\\fR" awk 'index($0, ENVIRON["ENTRY"]) == 1 { found = 1 } END { exit !found }' "$man_page"; then
        echo "missing: \"$name\" has no entry (\\fB$man_name\\fR at the start of a line) in $man_page" >&2
        missing=1
    fi
    if ! grep -qF -- "id=\"$name\"" "$help_page"; then
        echo "missing: \"$name\" has no section (id=\"$name\") in $help_page" >&2
        missing=1
    fi
    if ! grep -qF -- "href=\"#$name\"" "$help_page"; then
        echo "missing: \"$name\" has no link (href=\"#$name\") in the index of $help_page" >&2
        missing=1
    fi
    if [[ -z $completion_is_dynamic ]] && ! grep -qE -- "(^|[^a-z-])$name([^a-z-]|\$)" "$completion"; then
        echo "missing: \"$name\" is not in the command list of $completion" >&2
        missing=1
    fi
done

if ((missing)); then
    echo "commands_documented: some commands of $tool are not documented (see above)" >&2
    exit 1
fi
echo "commands_documented: all ${#commands[@]} commands are documented in $man_page and $help_page"
