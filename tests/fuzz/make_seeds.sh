#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target with the project's own tools:
#   bash tests/fuzz/make_seeds.sh <build folder> <seeds folder>
# The build folder holds trovella, trovella_data and the assembled sample
# (data/sample); each target gets <seeds folder>/<target>/. The game's own
# files come from the JSON beside this script.
set -eu
build="$(cd "${1:?usage: make_seeds.sh <build folder> <seeds folder>}" && pwd)"
out="${2:?usage: make_seeds.sh <build folder> <seeds folder>}"
here="$(cd "$(dirname "$0")" && pwd)"
tool="$build/trovella_data"
program="$build/trovella"
sample="$build/data/sample"
for needed in "$tool" "$program" "$sample/Animation/effects.as"; do
  [ -e "$needed" ] || { echo "make_seeds: $needed is missing; build trovella and sampledata" >&2; exit 1; }
done

rm -rf "$out"
work="$out/.work"
mkdir -p "$work"
# The <count> smallest files of a folder matching a name pattern (then by
# name), so the seeds follow whatever the sample holds and stay small; names
# with spaces are passed over (a pack list cannot hold them). Fails when
# nothing matches; the paths end up in $chosen.
smallest() {  # smallest <count> <folder> <pattern>
  chosen=()
  local line
  while IFS= read -r line; do
    chosen+=("$2/${line#*$'\t'}")
  done < <(find "$2" -maxdepth 1 -type f -name "$3" ! -name '* *' -printf '%s\t%f\n' | sort -t$'\t' -k1,1n -k2 | head -n "$1")
  [ "${#chosen[@]}" -gt 0 ] || { echo "make_seeds: no $3 in $2" >&2; exit 1; }
}
seed() {  # seed <target> <file>...
  mkdir -p "$out/$1"
  local target="$1"
  shift
  cp "$@" "$out/$target/"
}

# The game's data files and the settings file, from their JSON.
for store in gamedata levels library settings; do
  "$tool" "$store" "$here/seeds/$store.json" "$work/$store.bin" >/dev/null
done
seed gamedata "$work/gamedata.bin"
seed levels "$work/levels.bin"
seed library "$work/library.bin"
seed settings "$work/settings.bin"
# The profile part is what follows the settings file's four values.
tail -c +17 "$work/settings.bin" > "$work/profile_part.bin"
seed profile_part "$work/profile_part.bin"
seed data_streams "$work/gamedata.bin" "$work/settings.bin"

# The sample's own files.
seed text_table "$sample/Binary/textdata.txt"
smallest 1 "$sample/Font" "*.fnt"
seed font "${chosen[@]}"
smallest 2 "$sample/Particle" "*.PSI"
seed particle "${chosen[@]}"
smallest 2 "$sample/Particle" "*.vzp"
seed particle "${chosen[@]}"
# One with every list and the shapes that use them.
printf '%s\n' 'emissionRate = 400' 'emitterShape = segments' 'spreadShape = ellipse' \
  'startA = 255' 'twinkleRate = 3' 'jitterVx = 5' 'emitterRotation = 0.5' \
  'segment = 0 0 100 0' 'segment = 0 0 0 100' 'wall = -50 80 50 80 0 -1' \
  'velocity = 0 0 0.1 0 0' 'velocity = 0 0 0.5 50 -50' > "$work/particle.desc"
"$tool" particle "$work/particle.desc" "$work/lists.vzp" >/dev/null
seed particle "$work/lists.vzp"
smallest 4 "$sample/Texture" "*.png"
seed texture_png "${chosen[@]}"
seed texture_gif_mask "$sample"/Texture/m_*.gif
seed script_source "$sample/Animation/effects.as"
smallest 2 "$sample/Sound" "*.ogg"
seed sound "${chosen[@]}"
seed video "$sample"/*.ogv "$sample"/*_video.ogg

# The other picture and sound formats the engine reads.
printf 'size = 24x16\ngradient = FF102030 FFC0D0E0 vertical\nrect = 4 4 8 6 80FF8000\n' \
  > "$work/picture.desc"
"$tool" png "$work/picture.desc" "$work/picture.jpg" >/dev/null
"$tool" png "$work/picture.desc" "$work/picture.bmp" >/dev/null
"$tool" png "$work/picture.desc" "$work/picture.png" >/dev/null
seed texture_png "$work/picture.png"
seed texture_jpeg "$work/picture.jpg"
seed texture_bmp "$work/picture.bmp"
printf 'tone = 440\nseconds = 0.05\nrate = 8000\n' > "$work/tone.desc"
"$tool" sound "$work/tone.desc" "$work/tone.wav" >/dev/null
seed sound "$work/tone.wav"

# A JPEG-2000 texture with its mask, packed as the target reads them: the
# colour file's length (32 bits, little-endian), the colour file, the mask.
"$tool" jp2 "$work/picture.png" "$work/picture.jp2" >/dev/null
pack_texture() {  # pack_texture <colour.jp2> <mask.gif> <output>
  local length
  length=$(stat -c %s "$1")
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((length & 255)) $((length >> 8 & 255)) \
    $((length >> 16 & 255)) $((length >> 24 & 255)))" > "$3"
  cat "$1" "$2" >> "$3"
}
mkdir -p "$out/texture_jpeg2000"
pack_texture "$work/picture.jp2" "$work/m_picture.gif" "$out/texture_jpeg2000/picture"
# The sample's own JPEG-2000 textures that have a mask.
for colour in "$sample"/Texture/*.jp2; do
  mask="$sample/Texture/m_$(basename "$colour" .jp2).gif"
  [ -e "$mask" ] && pack_texture "$colour" "$mask" "$out/texture_jpeg2000/sample_$(basename "$colour" .jp2)"
done

# The compiled script, as the program's own "/cr" writes it.
"$program" /cr "$sample/Animation/effects.as" "$work/effects.bs" >/dev/null 2>&1
seed compiled_script "$work/effects.bs"

# A pack of a few sample files.
smallest 1 "$sample/Texture" "*.png"
texture="${chosen[0]}"
smallest 1 "$sample/Sound" "*.ogg"
sound="${chosen[0]}"
printf 'Animation/effects.as = %s\nTexture/%s = %s\n' \
  "$sample/Animation/effects.as" "$(basename "$texture")" "$texture" > "$work/pack.list"
printf 'Sound/%s = %s\n' "$(basename "$sound")" "$sound" >> "$work/pack.list"
"$tool" pack "$work/pack.list" "$work/resource.dat" >/dev/null
seed resource_pack "$work/resource.dat"

rm -rf "$work"
