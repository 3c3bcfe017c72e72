#!/bin/sh
# Draws the program's icon, a 3 x 3 magic square, into varnelo.ico: one image for each
# size Windows asks for (16, 20 and 24 px for title bars at 96 to 144 dpi, 32 to 64 px
# for the taskbar, Explorer and the installer, 256 px for Explorer's largest views).
# Each size is drawn for itself on whole pixels: equal cells, and grid lines all of one
# whole width, so that no size is another scaled. The cells are shaded by their number;
# the large sizes print the numbers too.
# Needs ImageMagick, the DejaVu fonts and Python 3. Usage: make-icon.sh [OUTPUT.ico]
set -eu
out=${1:-$(dirname "$0")/varnelo.ico}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Lo Shu square, row by row: every line adds up to 15.
square="2 7 6 9 5 1 4 3 8"

# Each size's grid: the width of its lines and of its cells, and its distance from the
# top and left edges; the grid is 3 cells + 4 lines wide. Where the rest of the size is
# odd, the extra pixel is left clear on the right and at the bottom.
sizes="
16 1 4 0
20 1 5 0
24 1 6 1
32 1 8 2
40 2 9 2
48 2 12 2
64 2 16 4
256 5 68 16
"

# Writes the drawing of one size as ImageMagick vector graphics. The cells and lines are
# filled rectangles on whole pixels without smoothing; only the numbers are smoothed.
draw_size() {  # SIZE LINE CELL OFFSET
    size=$1 line=$2 cell=$3 offset=$4
    grid=$((3 * cell + 4 * line))
    echo "viewbox 0 0 $size $size"
    echo "stroke none stroke-antialias 0"
    echo "fill rgb(20,30,90)"
    echo "rectangle $offset,$offset $((offset + grid - 1)),$((offset + grid - 1))"
    [ "$size" -lt 64 ] || echo "text-antialias 1 font DejaVu-Sans-Bold font-size $((cell * 6 / 10)) text-anchor middle"
    i=0
    for number in $square; do
        row=$((i / 3)) column=$((i % 3))
        x0=$((offset + line + column * (cell + line)))
        y0=$((offset + line + row * (cell + line)))
        # Deeper blue for larger numbers, so the pattern reads even at 16 px.
        shade=$((235 - number * 18))
        echo "fill rgb($shade,$((shade + 10)),255)"
        echo "rectangle $x0,$y0 $((x0 + cell - 1)),$((y0 + cell - 1))"
        if [ "$size" -ge 64 ]; then
            # Dark digits on the pale cells, white ones on the deep cells.
            if [ "$number" -le 4 ]; then echo "fill rgb(20,30,90)"; else echo "fill white"; fi
            echo "text $((x0 + cell / 2)),$((y0 + cell * 7 / 10)) '$number'"
        fi
        i=$((i + 1))
    done
}

echo "$sizes" | while read -r size line cell offset; do
    [ -n "$size" ] || continue
    draw_size "$size" "$line" "$cell" "$offset" > "$work/$size.mvg"
    convert -size "${size}x${size}" -background none "mvg:$work/$size.mvg" "PNG32:$work/$size.png"
done

# ImageMagick writes each image as a 32-bit bitmap with its mask, the form every
# Windows reads. The 256 px image is kept as PNG instead (Windows reads that from Vista
# on, at a tenth of the size), without the PNG's time stamps, so that the same drawing
# always gives the same file.
small=$(echo "$sizes" | awk 'NF && $1 < 256 { printf "%s.png ", $1 }')
# shellcheck disable=SC2086  # one word per image
(cd "$work" && convert $small small.ico)
convert "$work/256.png" -define png:exclude-chunks=date,time,text "PNG32:$work/large.png"
python3 - "$work/small.ico" "$work/large.png" "$out" <<'PACK'
import struct, sys

small_path, large_path, out_path = sys.argv[1:]
small = open(small_path, "rb").read()
large = open(large_path, "rb").read()
count = struct.unpack_from("<HHH", small)[2]
# Each directory entry: width, height, colours, reserved, planes, bits, size, offset.
entries = [list(struct.unpack_from("<BBBBHHII", small, 6 + 16 * i)) for i in range(count)]
images = [small[e[7]:e[7] + e[6]] for e in entries]
entries.append([0, 0, 0, 0, 1, 32, len(large), 0])  # 0 stands for 256
images.append(large)
offset = 6 + 16 * len(entries)
directory = b""
for entry, image in zip(entries, images):
    entry[7] = offset
    directory += struct.pack("<BBBBHHII", *entry)
    offset += len(image)
with open(out_path, "wb") as out:
    out.write(struct.pack("<HHH", 0, 1, len(entries)) + directory + b"".join(images))
PACK
