#!/usr/bin/env bash
# Renders the seven sounds, checks each is audible and unclipped, and writes content/audio/<name>.ogg.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="$repo/content/audio"
# Debian's interpreter: a python3 earlier on PATH may be a private one.
python=/usr/bin/python3
quality="${GS_SOUND_QUALITY:-3}"
# The music is long and stereo: a lower quality (about 57 kbit/s) keeps the web's later download small.
music_quality="${GS_MUSIC_QUALITY:-0}"

source "$repo/scripts/deps.sh"
gs_install_deps tools

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$python" "$here/soundgen.py" "$work/wav"

# sox stat prints to stderr; a sound fails when its peak clips or its level is near silence.
check() {
    local file="$1" stats peak rms
    stats="$(sox "$file" -n stat 2>&1)"
    peak="$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")"
    rms="$(awk '/^RMS +amplitude/ {print $3}' <<<"$stats")"
    if awk -v p="$peak" -v r="$rms" 'BEGIN { exit !(p < 0.98 && r > 0.02) }'; then
        printf '  %-28s peak %s  rms %s\n' "$(basename "$file")" "$peak" "$rms"
    else
        echo "soundgen: $file is silent or clipping (peak $peak, rms $rms)" >&2
        return 1
    fi
}

mkdir -p "$work/ogg" "$work/decoded"
echo "Rendered:"
for wav in "$work"/wav/*.wav; do
    check "$wav"
done
echo "Encoded (Ogg Vorbis q$quality, the music q$music_quality; decoded again):"
for wav in "$work"/wav/*.wav; do
    name="$(basename "$wav" .wav)"
    q="$quality"
    [ "$name" = BGM ] && q="$music_quality"
    oggenc --quiet --serial 1 --quality "$q" --output "$work/ogg/$name.ogg" "$wav"
    oggdec --quiet --output "$work/decoded/$name.wav" "$work/ogg/$name.ogg"
    check "$work/decoded/$name.wav"
done

echo "Listening check of the decoded files:"
"$python" "$here/listen.py" "$work/decoded"

mkdir -p "$out"
cp "$work"/ogg/*.ogg "$out/"
du -cb "$out"/*.ogg | tail -n 1 | awk '{print "Total: " $1 " bytes in '"${out#"$repo"/}"'"}'
