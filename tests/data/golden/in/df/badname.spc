series{ file="card_1r_m.dat" format="1r" name="QQQ" }
