#!/bin/bash
# Adds the files of a game folder to the fuzz seeds, each under the reader
# that reads it: fuzz/seed-from-game.sh [GAME_FOLDER] (default: game).
#
# The registry files of "\Info\" and the screen list name the first object
# descriptors; from each descriptor the walk follows its data file (states,
# animation, sound states, script list), the animation's frame file, the
# frames' region files, the scripts' sources, a puzzle board's puzzle files and
# the children file, whose lines name further descriptors. Small pictures and sounds are taken as they
# are, and so are the screen list, a saved game and the settings files where
# a run left them, and "\Info\maker.txt". Seeds are named by their content,
# so running it twice adds nothing.
set -eu
cd "$(dirname "$0")/.."
game=$(cd "${1:-game}" && pwd)
corpus=fuzz/corpus
max_picture_bytes=65536
max_sound_bytes=65536
max_media=12
added=0

# The real file of a game path ("\Info\A\b.txt"), matched ignoring case; empty when missing.
real_file() {
    local relative=${1//\\//}
    relative=${relative#/}
    [ -n "$relative" ] || return 0
    find "$game" -ipath "$game/$relative" -type f -print -quit 2>/dev/null
}

# The folder of a game path, up to and including its last backslash.
folder_of() {
    case "$1" in
    *\\*) printf '%s\n' "${1%\\*}\\" ;;
    *) printf '\n' ;;
    esac
}

# A file name of an object's data: the directory macros against the object's
# folder, then the name macros.
expand() { # folder text name type
    local folder=$1 text=$2 name=$3 type=$4 parent root
    case "$text" in
    *'<CurrentDirectory>\'*) text="$folder${text/'<CurrentDirectory>\'/}" ;;
    *'<PreviousDirectory>\'*)
        parent=${folder%\\}
        parent=${parent%\\*}
        text="${parent:+$parent\\}${text/'<PreviousDirectory>\'/}" ;;
    *'<GlobalDirectory>\'*) text="\\Info\\GlobalReferences\\${text/'<GlobalDirectory>\'/}" ;;
    esac
    root=${name/tool/}
    root=${root/cursor/}
    root=${root/object/}
    text=${text/'<RootObjectName>\'/$root\\}
    text=${text/'<ObjectName>'/$name}
    text=${text/'<ObjectType>'/$type}
    printf '%s\n' "$text"
}

# Line N (from 1) of a file, without its line end and surrounding blanks.
line_of() {
    sed -n "${2}p" "$1" | tr -d '\r' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//'
}

seed() { # reader file [first line to put in front]
    local reader=$1 file=$2 name
    [ -n "$file" ] && [ -f "$file" ] || return 0
    mkdir -p "$corpus/$reader"
    if [ $# -ge 3 ]; then
        name=game-$({ printf '%s\r\n' "$3"; cat "$file"; } | sha1sum | cut -c1-12)
        [ -e "$corpus/$reader/$name" ] && return 0
        { printf '%s\r\n' "$3"; cat "$file"; } >"$corpus/$reader/$name"
    else
        name=game-$(sha1sum <"$file" | cut -c1-12)
        [ -e "$corpus/$reader/$name" ] && return 0
        cp "$file" "$corpus/$reader/$name"
    fi
    added=$((added + 1))
}

joined=$(mktemp)
trap 'rm -f "$joined"' EXIT

declare -A visited
queue=()

# The descriptor of a game path joins the walk once.
enqueue() {
    local file
    file=$(real_file "$1")
    [ -n "$file" ] || return 0
    [ -z "${visited[$file]:-}" ] || return 0
    visited[$file]=1
    queue+=("$1")
}

walk_descriptor() { # game path of the descriptor
    local path=$1 file folder type name data children anim frames line path_line lines i
    file=$(real_file "$path")
    folder=$(folder_of "$path")
    seed descriptor "$file"
    type=$(line_of "$file" 1)
    name=$(line_of "$file" 2)
    data=$(real_file "$(expand "$folder" "$(line_of "$file" 7)" "$name" "$type")")
    children=$(real_file "$(expand "$folder" "$(line_of "$file" 8)" "$name" "$type")")
    if [ -n "$data" ]; then
        seed data "$data"
        seed state "$(real_file "$(expand "$folder" "$(line_of "$data" 1)" "$name" "$type")")"
        anim=$(real_file "$(expand "$folder" "$(line_of "$data" 2)" "$name" "$type")")
        seed animation "$anim"
        seed soundstates "$(real_file "$(expand "$folder" "$(line_of "$data" 3)" "$name" "$type")")"
        local scripts
        scripts=$(real_file "$(expand "$folder" "$(line_of "$data" 4)" "$name" "$type")")
        if [ -n "$scripts" ]; then
            lines=$(wc -l <"$scripts")
            for ((i = 2; i <= lines + 1; i += 3)); do
                seed script "$(real_file "$(expand "$folder" "$(line_of "$scripts" "$i")" "$name" "$type")")"
            done
        fi
        # A play area's cell file, followed by the cell list that it names.
        local cells list
        cells=$(real_file "$(expand "$folder" "$(line_of "$data" 6)" "$name" "$type")")
        if [ -n "$cells" ]; then
            list=$(real_file "$(expand "$folder" "$(line_of "$cells" 4)" "$name" "$type")")
            cat "$cells" ${list:+"$list"} >"$joined"
            seed cellfile "$joined"
        fi
        if [ -n "$anim" ]; then
            frames=$(real_file "$(expand "$folder" "$(line_of "$anim" 2)" "$name" "$type")")
            seed frame "$frames"
            if [ -n "$frames" ]; then
                lines=$(wc -l <"$frames")
                for ((i = 2; i <= lines + 1; i += 9)); do
                    path_line=$(line_of "$frames" "$i")
                    case "$path_line" in nothing | virtual | "") continue ;; esac
                    seed region "$(real_file "$(expand "$folder" "$path_line" "$name" "$type")")"
                done
            fi
        fi
    fi
    # A puzzle board's sixth data line names its puzzle file; on "Easy" its first "Info" reads "InfoEasy".
    if [ -n "$data" ] && [ "$(printf '%s' "$type" | tr '[:upper:]' '[:lower:]')" = puzzle ]; then
        local puzzle
        puzzle=$(line_of "$data" 6)
        puzzle=${puzzle/'<objectname>'/$name}
        puzzle=${puzzle/'<ObjectName>'/$name}
        seed puzzle "$(real_file "$(expand "$folder" "$puzzle" "$name" "$type")")"
        seed puzzle "$(real_file "$(expand "$folder" "${puzzle/Info/InfoEasy}" "$name" "$type")")"
    fi
    if [ -n "$children" ]; then
        seed children "$children"
        while IFS= read -r line || [ -n "$line" ]; do
            line=${line%$'\r'}
            line=${line%% *}
            case "$line" in *[Gg]lobal[Oo]bject* | "") continue ;; esac
            enqueue "$(expand "$folder" "$line" "$name" "$type")"
        done <"$children"
    fi
}

for registry in globalgameobjects.txt globalHotspotobjects.txt globalpictures.txt globalsoundstates.txt globalscriptstates.txt; do
    file=$(real_file "\\Info\\$registry")
    [ -n "$file" ] || continue
    seed registry "$file" "$registry"
    case "$registry" in
    globalgameobjects.txt | globalHotspotobjects.txt)
        while IFS= read -r line || [ -n "$line" ]; do
            line=${line%$'\r'}
            [ -n "$line" ] && enqueue "$line"
        done <"$file" ;;
    globalscriptstates.txt)
        lines=$(wc -l <"$file")
        for ((i = 2; i <= lines + 1; i += 3)); do
            seed script "$(real_file "$(line_of "$file" "$i")")"
        done ;;
    esac
done
# The game-wide files: the screen list, a saved game and the settings files
# where a run left them, and the maker's addresses.
seed screenlist "$(real_file '\Info\screens.txt')"
seed savedgame "$(real_file '\userdata.txt')"
for setting in GameMode.txt DifficultyLevel.txt Personalize.txt GraphicsMode.txt DialogMode.txt GameRunning.txt HelpSys.txt; do
    seed settings "$(real_file "\\$setting")" "$setting"
done
seed settings "$(real_file '\Info\maker.txt')" maker.txt
seed formation "$(real_file '\Info\shooterdata.txt')"
seed pens "$(real_file '\Info\GlobalReferences\Buttons\Pens\PenData.txt')" PenData.txt
seed pens "$(real_file '\Info\GlobalReferences\Buttons\Stamps\StampData.txt')" StampData.txt
if screens=$(real_file '\Info\screens.txt') && [ -n "$screens" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        [ -n "$line" ] && enqueue "$line"
    done <"$screens"
fi
for ((next = 0; next < ${#queue[@]}; next++)); do
    walk_descriptor "${queue[$next]}"
done

# The smallest pictures and sounds.
while read -r _ file; do
    seed bitmap "$file"
done < <(find "$game" -type f -iname '*.bmp' -size -"$max_picture_bytes"c -printf '%s %p\n' | sort -n | head -n "$max_media")
while read -r _ file; do
    seed sounddecode "$file"
done < <(find "$game" -type f \( -iname '*.wma' -o -iname '*.wav' \) -size -"$max_sound_bytes"c -printf '%s %p\n' | sort -n | head -n "$max_media")

echo "seed-from-game: $added new seeds from $game; ${#queue[@]} descriptors walked"
