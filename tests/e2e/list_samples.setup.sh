# The repository's sample pictures and their list file.
cp -r "$folder/../../samples" samples
