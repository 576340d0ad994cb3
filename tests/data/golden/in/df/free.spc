series{ title="Free layout" start=1990.jan file="free.dat" format="free" }
