# A whole working session on a fresh program directory (run with --today 1995-03-09 and an
# "OAuftrag.DTB" holding the default originator): two credits and a debit, sort, print the
# lists, transfer to drive A:, save, quit.

# Credit 1, taken into the payee master data.
type Zander GmbH
key Tab
type 80331 München
key Tab
type 4711
key Tab
type 60050101
# the bank's name comes from the list
key Tab
key Tab
type 250,00
key Tab
type Rechnung 17
key PgDn
# the account's check digits do not fit: "Übernehmen"; then yes to the new payee
key Enter
key Enter

# Credit 2, the amount with a decimal point typed as a comma.
type Adler KG
key Tab
type 10115 Berlin
key Tab
type 12345678
key Tab
type 10000000
key Tab
key Tab
type 1234.56
key Tab
type Miete März
key PgDn
key Enter

# A debit: switch the form with "Lastschrift" in "Bearbeiten".
key Alt+B
type T
type Meier Hans
key Tab
type 50667 Köln
key Tab
type 99887766
key Tab
type 37050198
key Tab
key Tab
type 75,50
key Tab
type Beitrag 1995
key PgDn
key Enter
key Enter
text entered.txt

# Sort ("Sortieren"), then print the two lists (Alt+R).
key Alt+B
key Down
key Down
key Enter
text sorted.txt
key Alt+R

# Transfer to the diskette in drive A: (Alt+I) and confirm the prompt.
key Alt+I
text diskette_prompt.txt
key Enter

# Save the block, then quit.
key Alt+D
type S
key Alt+E
text quit_question.txt
key Enter
