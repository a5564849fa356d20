#!/bin/sh
# Fails when code outside the platform layer writes, deletes or makes files by
# itself: game files are written only through src/platform/files/GameFolder.h, which
# keeps them in the game folder or in the player's folder beside it, and other
# files (screenshots, the harness's output) through the platform's helpers.
#   tools/check-file-writers.sh [SRC_DIR]    (default: src)
set -eu
src=${1:-$(dirname "$0")/../src}
calls='\bofstream\b|\bstd::fstream\b|\bf?open(at)?\(|\bfreopen\b|\bcreat\(|\brename(at)?\(|\bunlink(at)?\(|::remove\(|\bmkdir\(|'
calls=$calls'\bmk[sd]temp\(|\btruncate\(|\b(filesystem|fs)::(copy|copy_file|remove|remove_all|rename|create_directory|'
calls=$calls'create_directories|create_symlink|create_hard_link|permissions|resize_file)\b|IMG_Save|SDL_RWFromFile'
found=$(grep -rnE "$calls" "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/" || true)
if [ -n "$found" ]; then
    echo "Files written outside src/platform (use platform/files/GameFolder.h or a platform helper):"
    echo "$found"
    exit 1
fi
echo "only the platform layer writes files"
