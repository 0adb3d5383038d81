read -r L T R B <<< "$(outer windows.txt TAVIRO_QX)"
[ "$L" = 80 ]
[ "$T" = 90 ]
ini "X=80"
ini "Y=90"
ini "W=500"
ini "H=400"
ini "SUBDIR=1"
ini "ORTAGS=1"
ini "FILTER0=0"
[ -z "$(ls ./*.lst ./*.LST 2>/dev/null)" ]
