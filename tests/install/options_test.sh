#!/bin/bash
# The options of `brindlecraft --help`, of the manual page and of the bash
# completion are the same: each option of one is in the others. The completion
# is run as bash runs it: options after a dash, folders only after --game-dir,
# --data-dir and --new-game, any file after --script and --record, nothing
# after --seed and --name.
#   options_test.sh PROGRAM MANUAL_PAGE COMPLETION
# Without bash-completion (whose helpers the completion uses) that part is
# skipped: status 77 when all else passed.
set -u
program=$1
manual=$2
completion=$(realpath "$3")

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The options named in a text: a word of one or two dashes and a letter that
# follows a space, a bracket, a bar or a comma (not "read-only" or "F11"),
# with its fixed value if it has one ("--format=gcc").
options_in() {
    grep -oE '(^|[][ |,])--?[A-Za-z][A-Za-z0-9-]*(=[a-z]+)?' | sed 's/^[][ |,]//' | sort -u
}

# Each option of the first list is in the second: same NAME_A NAME_B LIST_A LIST_B.
same() {
    local option
    for option in $3; do
        grep -qxF -- "$option" <<<"$4" || fail "$2 lacks $option, which $1 has"
    done
    for option in $4; do
        grep -qxF -- "$option" <<<"$3" || fail "$1 lacks $option, which $2 has"
    done
}

help_options=$("$program" --help | options_in)
[ -n "$help_options" ] || fail "--help names no option"
# The page's source without its escapes: \- is a dash, \fB and \(mu are fonts and signs.
manual_options=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\([a-z][a-z]//g' "$manual" | options_in)
same "--help" "the manual page" "$help_options" "$manual_options"

bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$bash_completion" ]; then
    [ "$failures" = 0 ] || exit 1
    echo "SKIP: the completion needs $bash_completion (bash-completion)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/here/folder"
touch "$work/here/file.txt"

# complete WORD... : what the completion offers for the last word, one a line.
complete() {
    (cd "$work/here" && bash -c '
        source "$1" && source "$2" || exit 1
        shift 2
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        complete -p brindlecraft >/dev/null || exit 1
        _brindlecraft brindlecraft "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' complete "$bash_completion" "$completion" "$@") >"$work/offered.txt" ||
        { echo "FAIL: the completion cannot be loaded" >&2; exit 1; }
    sed '/^$/d' "$work/offered.txt" | sort
}

completed_options=$(complete brindlecraft -)
same "--help" "the completion" "$help_options" "$completed_options"
for option in --game-dir --data-dir --new-game; do
    [ "$(complete brindlecraft --window "$option" '')" = folder ] ||
        fail "after $option the completion offers '$(complete brindlecraft "$option" '' | tr '\n' ' ')', not the folder alone"
done
for option in --script --record; do
    [ "$(complete brindlecraft "$option" '' | tr '\n' ' ')" = "file.txt folder " ] ||
        fail "after $option the completion does not offer the file and the folder"
done
for option in --seed --name; do
    [ -z "$(complete brindlecraft "$option" '')" ] || fail "after $option the completion offers something"
done

[ "$failures" = 0 ] || exit 1
echo "PASS: --help, the manual page and the completion name the same $(echo "$help_options" | wc -l) options"
