# The folder is still there, untouched, and nothing was written beside it.
[ -d "$CONFIG/TAVIRO.INI" ]
[ -z "$(ls -A "$CONFIG/TAVIRO.INI")" ]
