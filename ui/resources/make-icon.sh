#!/bin/sh
# Draws the program's icon, a 3 x 3 magic square, into varnelo.ico (16, 32, 48, 256 px).
# Small sizes show the cells shaded by their number; large ones print the numbers too.
# Needs ImageMagick and the DejaVu fonts. Usage: make-icon.sh [OUTPUT.ico]
set -eu
out=${1:-$(dirname "$0")/varnelo.ico}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Lo Shu square, row by row: every line adds up to 15.
square="2 7 6 9 5 1 4 3 8"

# Writes the drawing of one size as ImageMagick vector graphics.
draw_size() {
    size=$1
    margin=$((size / 16))
    cell=$(((size - 2 * margin) / 3))
    grid=$((cell * 3))
    left=$(((size - grid) / 2))
    right=$((left + grid - 1))
    echo "viewbox 0 0 $size $size"
    echo "stroke none"
    i=0
    for number in $square; do
        x0=$((left + i % 3 * cell)); y0=$((left + i / 3 * cell))
        # Deeper blue for larger numbers, so the pattern reads even at 16 px.
        shade=$((235 - number * 18))
        echo "fill rgb($shade,$((shade + 10)),255)"
        echo "rectangle $x0,$y0 $((x0 + cell - 1)),$((y0 + cell - 1))"
        i=$((i + 1))
    done
    echo "fill none stroke rgb(20,30,90) stroke-width $((size / 64 + 1))"
    echo "rectangle $left,$left $right,$right"
    for k in 1 2; do
        p=$((left + k * cell))
        echo "line $p,$left $p,$right"
        echo "line $left,$p $right,$p"
    done
    if [ "$size" -ge 48 ]; then
        echo "stroke none font DejaVu-Sans-Bold font-size $((cell * 6 / 10)) text-anchor middle"
        i=0
        for number in $square; do
            # Dark digits on the pale cells, white ones on the deep cells.
            if [ "$number" -le 4 ]; then echo "fill rgb(20,30,90)"; else echo "fill white"; fi
            cx=$((left + i % 3 * cell + cell / 2))
            cy=$((left + i / 3 * cell + cell * 7 / 10))
            echo "text $cx,$cy '$number'"
            i=$((i + 1))
        done
    fi
}

for size in 16 32 48 256; do
    draw_size "$size" > "$work/$size.mvg"
    # Sharp edges at the small sizes, where smoothing only blurs the grid.
    smoothing=-antialias
    [ "$size" -ge 48 ] || smoothing=+antialias
    convert $smoothing -size "${size}x${size}" -background none "mvg:$work/$size.mvg" "PNG32:$work/$size.png"
done
convert "$work/16.png" "$work/32.png" "$work/48.png" "$work/256.png" "$out"
