# The pull-down menus for docs/ (run in a program directory; the shots land there):
# zep-headless --today 1995-03-09 menu_shots.zep
key Alt+D
key Down
shot menu-datei.png
key Esc
key Alt+B
key Down
key Down
shot menu-bearbeiten.png
key Esc
key Alt+S
shot menu-stammdaten.png
key Esc
key Alt+O
key Up
shot menu-optionen.png
key Esc
# The debit form: other labels and letters.
key Alt+B
type T
key Alt+B
key Down
key Down
key Down
shot menu-bearbeiten-lastschrift.png
key Esc
key Alt+S
shot menu-stammdaten-lastschrift.png
key Esc
key Alt+D
shot menu-datei-lastschrift.png
key Esc
key Alt+O
shot menu-optionen-lastschrift.png
key Esc
