# The repository's sample pictures and their list file; for the Windows build the list names
# them with Windows' separator, as a list saved there does.
cp -r "$folder/../../samples" samples
if [ "$wine" = 1 ]; then
  perl -pi -e 's{^([^;].{3})([^|]*)}{my ($t, $p) = ($1, $2); $p =~ s|/|\\|g; "$t$p"}e' samples/samples.txt
fi
