// Writes the trigonometry tables of the spectrum estimators (sptrgs in
// spectra/spectrum.h) as a C++ source of hex-float constants:
//
//     tvka_sptgen OUT.cpp
//
// Each value is the libm call and the expression the estimators make
// (std::cos, std::sin of ararg, pgarg on the grids of mkfrq), computed by
// this program, which the build compiles and links as the program itself,
// so that a process of tvka reads the bits it would have computed.  Built
// without the compiler's own folding of cos and sin (-fno-builtin), which
// rounds otherwise than libm.  The file is written to a temporary name and
// renamed, so that a failed run leaves no partial table.
#include <cmath>
#include <cstdio>
#include <string>

#include "spectra/spectrum.h"

namespace {

using tvka::i32;

void row(std::FILE* f, const double* v, i32 n) {
  std::fputs("{", f);
  for (i32 k = 0; k < n; ++k) std::fprintf(f, "%s%a", k ? "," : "", v[k]);
  std::fputs("},\n", f);
}

// One table: its grid, then the AR lags' cosines and sines, then the
// periodogram rows' cosines and sines, each an array of rows of 61.
void table(std::FILE* f, i32 period) {
  tvka::spc61 frq;
  tvka::mkfrq(period, frq);
  double v[tvka::nfrq];
  std::fputs("{\n{", f);
  row(f, frq.data(), tvka::nfrq);
  std::fputs("},\n", f);
  for (int part = 0; part < 4; ++part) {
    const bool ar = part < 2, cs = part % 2 == 0;
    const i32 nrow = ar ? tvka::sptrg::nlag : tvka::nobsmx;
    std::fputs("{\n", f);
    for (i32 r = 0; r < nrow; ++r) {
      for (i32 l = 1; l <= tvka::nfrq; ++l) {
        const double a = ar ? tvka::ararg(frq(l), r + 1) : tvka::pgarg(frq(l), r);
        v[l - 1] = cs ? std::cos(a) : std::sin(a);
      }
      row(f, v, tvka::nfrq);
    }
    std::fputs("},\n", f);
  }
  std::fputs("},\n", f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tvka_sptgen OUT.cpp\n", stderr);
    return 2;
  }
  const std::string out = argv[1], tmp = out + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) {
    std::perror(tmp.c_str());
    return 1;
  }
  std::fputs("// Written by tools/sptgen.cpp at build time: the trigonometry tables of\n"
             "// the spectrum estimators (spectra/spectrum.h).\n"
             "#include \"spectra/spectrum.h\"\n\n"
             "namespace tvka {\n\n"
             "const sptrg sptrgs[2] = {\n",
             f);
  table(f, 12);
  table(f, 4);
  std::fputs("};\n\n}  // namespace tvka\n", f);
  const bool ok = std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
