series{ file="card_1l_m.dat" format="1l" name="ABC" }
