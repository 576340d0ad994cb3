series{ file="card_2l_m.dat" format="2l" name="ABC" }
