# The red "ERROR" of the view after each refusal; the green picture after the last step.
read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
for shot in bmp pcx gif; do
  count "$shot.png" "$L" "$T" "$R" "$B" FF0000 40
done
count small.png "$L" "$T" "$R" "$B" FF0000 0 0
count small.png "$L" "$T" "$R" "$B" 00C800 8000
