series{ data = (1 2 3 4 5 6 7 8 9 10 11 12 13 14) start = 1990.jan }
lnt{ save = (d11 }
lnt{ print = (+ }
transform{ print = (brief -# d8)
}
series{ start = 1990. 3 period = 12.5 title =
