# The series of table 3, a second held-out table, into $WORK/data (default
# /tmp/tvka-estmax) with their own index (index3.txt): series of R's
# datasets that tables 1 and 2 do not use, and series simulated with other
# parameters and seeds than theirs.
work <- Sys.getenv("WORK", "/tmp/tvka-estmax")
d <- file.path(work, "data"); dir.create(d, recursive=TRUE, showWarnings=FALSE)
ix <- file.path(d, "index3.txt")
unlink(ix)
w <- function(x, name) {
  writeLines(formatC(as.numeric(x), format="g", digits=10), file.path(d, paste0(name, ".dat")))
  cat(name, frequency(x), start(x)[1], start(x)[2], length(x), "\n", file=ix, append=TRUE)
}
w(Seatbelts[, "front"], "sbfront"); w(Seatbelts[, "rear"], "sbrear"); w(Seatbelts[, "kms"], "sbkms")
w(Seatbelts[, "PetrolPrice"], "sbpetrol"); w(Seatbelts[, "DriversKilled"], "sbkilled")
w(window(sunspots, 1950, c(1983, 12)), "sunspots")
pm <- function(a, b, s) { pa <- c(1, -a); pb <- rep(0, length(b)*s+1); pb[1] <- 1; if (length(b)) pb[s*(1:length(b))+1] <- -b
    r <- convolve(pa, rev(pb), type="open"); -r[-1] }
sim <- function(name, n, s, ar=numeric(0), ma=numeric(0), sar=numeric(0), sma=numeric(0), d=1, D=1, lvl=5) {
  mdl <- list(); if (length(ar)+length(sar)) mdl$ar <- pm(ar, sar, s)
  if (length(ma)+length(sma)) mdl$ma <- -pm(-ma, -sma, s)
  e <- arima.sim(mdl, n=n+50)[-(1:50)]
  y <- e
  if (D) for (k in 1:D) y <- diffinv(y, lag=s)[-(1:s)]
  if (d) for (k in 1:d) y <- diffinv(y)[-1]
  y <- y[1:n]; y <- (y - mean(y)) * (0.4 / sd(y)) + lvl
  w(ts(exp(y), start=c(1990,1), frequency=s), name)
}
set.seed(4345)
sim("simI", 168, 12, ar=c(0.6), ma=c(-0.4,0.3), sar=c(0.5), sma=c(0.6))
sim("simJ", 140, 4, ar=c(1.1,-0.4), ma=c(0.5))
sim("simK", 200, 12, ar=c(-0.5), ma=c(0.6,0.3,0.2), sma=c(0.7))
sim("simL", 120, 4, ar=c(0.3,0.3,-0.2), sma=c(0.8), D=0)
sim("simM", 156, 12, ar=c(0.8,-0.6), ma=c(0.7), sar=c(-0.4), d=0)
sim("simN", 112, 4, ma=c(-0.3,0.5,0.4), sar=c(0.6), sma=c(0.3))
