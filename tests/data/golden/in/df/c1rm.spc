series{ title="Cards" file="card_1r_m.dat" format="1r" name="ABC" precision=1 }
