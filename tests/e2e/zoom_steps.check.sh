read -r L T R B <<< "$(geometry z1600.txt TAVIRO_QX_VIEW)"
[ "$((R - L)) $((B - T))" = "800 600" ]  # 640 x 480 fits: no bars
# 1600 %: each pixel a 16 x 16 block, exactly, centred; the view's background (010000) around it.
convert lineart.bmp -filter point -resize 1600% -type TrueColor ref1600.png
matches z1600.png $((L + 80)) $((T + 60)) ref1600.png 0 0 0
rect z1600.png "$L" "$T" $((L + 80)) "$B" 010000
rect z1600.png $((L + 720)) "$T" "$R" "$B" 010000
# A block's edge is sharp: the first column of the block (pixel 5, view column 80 + 80) is black
# in all its 16 rows and the column before it white.
rect z1600.png $((L + 160)) $((T + 60 + 320)) $((L + 176)) $((T + 60 + 400)) 000000
rect z1600.png $((L + 144)) $((T + 60 + 320)) $((L + 160)) $((T + 60 + 336)) FFFFFF
# 50 %: 20 x 15 centred, reduced with the box filter (the line's pixels become greys).
convert lineart.bmp -filter box -resize 20x15\! -type TrueColor ref50.png
matches z50.png $((L + 390)) $((T + 292)) ref50.png 2 8 0.05
# The next picture at its own size: 100 x 80 green in the middle.
rect next.png $((L + 350)) $((T + 260)) $((L + 450)) $((T + 340)) 00C800
pixel next.png $((L + 349)) $((T + 300)) 010000

# Options > "Keep zoom" is kept in the settings file; at the next start the next picture keeps
# the zoom of the one before. The filters' radio buttons are a group of their own: Or tags stays.
cat > keep.tvs <<SCRIPT
key alt+f
key o
expect "Options" exists
expect "Options"/312 checked 1
expect "Options"/308 checked 1
key alt+k
expect "Options"/314 checked 1
expect "Options"/308 checked 1
click "Options"/1
expect "Options" absent
close "Taviro V1.0"
SCRIPT
rerun keep.tvs
ini "ZOOMONSTEP=2"
ini "ORTAGS=1"
cat > kept.tvs <<SCRIPT
key alt+f
key l
expect "Open" exists
type "${script_pictures//\\/\\\\}/steps.lst"
key enter
expect "Open" absent
key ctrl+f
key ctrl+plus
key ctrl+plus
expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "(200%)\t[40x30]"
key ctrl+w
expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "(200%)\t[100x80]"
SCRIPT
rerun kept.tvs
