series{ file="card_1r_pivot.dat" format="1r" name="A45" }
