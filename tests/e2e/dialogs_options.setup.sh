# Any nonzero filter value selects the tag; no ORTAGS key: the dialog opens with "&Or tags".
printf '[OPTIONS]\nFILTER2=5\nSUBDIR=1\n' > "$CONFIG/TAVIRO.INI"
