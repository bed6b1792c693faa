#!/usr/bin/env bash
# Draws a showcase of the models in content/assets/meshes and the renderer's effects into a PNG, without the game:
# "Melting" (the machine's fire on a melting barrel among the meltables) or "BossFight" (the minigun, its belt and
# the enemy wave). Usage: tools/showcase.sh Melting|BossFight OUT.png [FRAMES]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:?usage: tools/showcase.sh Melting|BossFight OUT.png [FRAMES]}
out=${2:?usage: tools/showcase.sh Melting|BossFight OUT.png [FRAMES]}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scenes"
cp -r "$here/tools/showcase/assets" "$tree/"
cp "$here/tools/showcase/scenes/$scene.json" "$tree/scenes/Game.json"
cp "$here/content/ProjectSettings.json" "$tree/"
cp -r "$here/content/assets/meshes" "$tree/assets/meshes"
"$here/build/default/app/meltfire" --content "$tree" --screenshot "$out" --frames "${3:-40}"
