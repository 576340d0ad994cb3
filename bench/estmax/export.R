# The series of the table into $WORK/data (default /tmp/tvka-estmax): R's own
# datasets, two sample series of the project ($SAMPLE, default
# /work/shared/data) and series simulated with known parameters.
work <- Sys.getenv("WORK", "/tmp/tvka-estmax")
sample <- Sys.getenv("SAMPLE", "/work/shared/data")
d <- file.path(work, "data"); dir.create(d, recursive=TRUE, showWarnings=FALSE)
w <- function(x, name) {
  writeLines(formatC(as.numeric(x), format="g", digits=10), file.path(d, paste0(name, ".dat")))
  cat(name, frequency(x), start(x)[1], start(x)[2], length(x), "\n", file=file.path(d,"index.txt"), append=TRUE)
}
unlink(file.path(d,"index.txt"))
w(AirPassengers,"AirPassengers"); w(UKgas,"UKgas"); w(USAccDeaths,"USAccDeaths"); w(ldeaths,"ldeaths")
w(nottem,"nottem"); w(co2,"co2"); w(JohnsonJohnson,"JohnsonJohnson"); w(UKDriverDeaths,"UKDriverDeaths")
w(fdeaths,"fdeaths"); w(mdeaths,"mdeaths"); w(austres,"austres")
gas <- scan(file.path(sample, "gas.dat"), quiet=TRUE); w(ts(gas, start=c(1956,1), frequency=12), "gas")
cpi <- scan(file.path(sample, "uscpi.dat"), quiet=TRUE); w(ts(cpi, start=c(1959,1), frequency=4), "uscpi")
# simulated series with known parameters: log-scale SARIMA, exp'd so both raw and log make sense
set.seed(4343)
sim <- function(name, n, s, ar=NULL, ma=NULL, sar=NULL, sma=NULL, d=1, D=1, lvl=5, sd=0.03) {
  # expand the multiplicative polynomials
  pm <- function(a, b, s) { # coefficients of (1 - sum a B^i)(1 - sum b B^(s j)) as 1 - sum form
    pa <- c(1, -a); pb <- rep(0, length(b)*s+1); pb[1] <- 1; if (length(b)) pb[s*(1:length(b))+1] <- -b
    r <- convolve(pa, rev(pb), type="open"); -r[-1] }
  arp <- if (length(ar)+length(sar)) pm(if(is.null(ar)) numeric(0) else ar, if(is.null(sar)) numeric(0) else sar, s) else NULL
  # R ma sign is +, tvka's is -: we give MA in R's sign here
  map <- if (length(ma)+length(sma)) { x <- pm(if(is.null(ma)) numeric(0) else -ma, if(is.null(sma)) numeric(0) else -sma, s); -x } else NULL
  mdl <- list(); if (!is.null(arp)) mdl$ar <- arp; if (!is.null(map)) mdl$ma <- map
  e <- arima.sim(mdl, n=n+50, sd=sd)[-(1:50)]
  y <- e
  if (D) for (k in 1:D) y <- diffinv(y, lag=s)[-(1:s)]
  if (d) for (k in 1:d) y <- diffinv(y)[-1]
  y <- y[1:n] + lvl + 0.002*(1:n)
  w(ts(exp(y), start=c(1990,1), frequency=s), name)
}
sim("simA", 144, 12, ar=c(0.5,-0.3), ma=c(0.4), sma=c(0.6))
sim("simB", 120, 4, ar=c(0.7), ma=c(0.5,0.3), sar=c(0.4), sma=c(0.5))
sim("simC", 180, 12, ar=c(1.2,-0.5), ma=c(0.3,0.2,0.2), sma=c(0.7))
sim("simD", 100, 4, ma=c(0.8,0.4), sar=c(-0.3))
sim("simE", 240, 12, ar=c(0.3,0.2,0.3), sma=c(0.5))
sim("simF", 132, 12, ar=c(-0.6), ma=c(-0.5,0.3), sar=c(0.3), sma=c(0.8))
sim("simG", 96, 4, ar=c(0.9), ma=c(0.9), sma=c(0.4), d=0)
sim("simH", 160, 4, ar=c(0.4,0.3), ma=c(0.6,-0.2,0.3), sma=c(0.3))
# simB and simE of the first generator grow out of range: both again, from
# a generator that scales the log series to a range of about 2
w2 <- function(x, name) writeLines(formatC(as.numeric(x), format="g", digits=10), file.path(d, paste0(name, ".dat")))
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
  w2(ts(exp(y), start=c(1990,1), frequency=s), name)
}
set.seed(4344)
sim("simB", 120, 4, ar=c(0.7), ma=c(0.5,0.3), sar=c(0.4), sma=c(0.5))
sim("simE", 240, 12, ar=c(0.3,0.2,0.3), sma=c(0.5))
