# A folder in the settings file's place: no one, root included, can write the file.
mkdir -p "$CONFIG/TAVIRO.INI"
