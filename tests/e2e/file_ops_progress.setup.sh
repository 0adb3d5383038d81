# A thousand pictures (copies of walk/a.bmp) in many/, all in a list with tag 1.
mkdir -p many out
entries=()
for i in $(seq -w 1 1000); do
  cp walk/a.bmp "many/p$i.bmp"
  entries+=("+   many/p$i.bmp")
done
listfile many.txt "${entries[@]}"
