// Input error reports: the echo of the line, the caret, the wrapping of the
// message and the form for a line that has left the ring.
#include <string>

#include "tests/io/lexfix.h"

namespace tvka::testing {
namespace {

class Inpter : public LexFix {};

TEST_F(Inpter, EchoAndCaretUnderTheColumn) {
  start("series{\n  x1 modus=mult\n}\n");
  while (tok() != "modus") lex();
  inpter(PERROR, clex.curpos, "Argument name \"modus\" not found");
  const std::string want =
      "\n"
      " Line    2:    x1 modus=mult\n"
      "                  ^\n"
      " ERROR:  Argument name \"modus\" not found\n";
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(errfile(), want);  // the same lines go to the error file
}

TEST_F(Inpter, WarningsAndKindsWithoutPosition) {
  start("a\n");
  inpter(PWARN, 1, 1, "w1");
  inpter(ERRNOP, 1, 1, "e3");
  inpter(WRNNOP, 1, 1, "w4");
  EXPECT_EQ(screen(),
            "\n Line    1:  a\n             ^\n WARNING:  w1\n"
            "\n ERROR:  e3\n"
            "\n WARNING:  w4\n");
}

// The screen copy is written whatever the quiet option says.
TEST_F(Inpter, QuietDoesNotSilenceTheScreen) {
  start("a\n");
  cstdlg.lquiet = true;
  inpter(WRNNOP, 1, 1, "w");
  cstdlg.lquiet = false;
  EXPECT_EQ(screen(), "\n WARNING:  w\n");
}

TEST_F(Inpter, LineThatLeftTheRingIsNotEchoed) {
  start("a\nb\nc\nd\n");
  while (tok() != "d") lex();
  inpter(PERROR, 1, 1, "gone");
  inpter(PWARN, 1, 12, "gone too");
  EXPECT_EQ(screen(),
            "\n ERROR:  gone\n"
            "         Problem was discovered on line    1, column    1.\n"
            "\n WARNING:  gone too\n"
            "           Problem was discovered on line    1, column   12.\n");
}

TEST_F(Inpter, LongLineIsEchoedOnItsOwnLineCutAtWidthPlusTen) {
  std::string l100;
  for (int k = 0; k < 100; ++k) l100.push_back(static_cast<char>('a' + k % 26));
  start(l100 + "\n");
  inpter(PERROR, 1, 30, "m");
  EXPECT_EQ(screen(), "\n Line    1:  \n " + l100.substr(0, 80) + "\n" + std::string(30, ' ') +
                          "^\n ERROR:  m\n");
}

TEST_F(Inpter, WidePageTakesLongerLines) {
  std::string l100(100, 'x');
  start(l100 + "\n");
  rote.lwide = true;
  inpter(PERROR, 1, 3, "m");
  EXPECT_EQ(screen(), "\n Line    1:  " + l100 + "\n" + std::string(15, ' ') + "^\n ERROR:  m\n");
}

TEST_F(Inpter, MessageWrapsOnceAtTheWidth) {
  start("a\n");
  // 70 characters: one line.
  const std::string m70 = std::string(30, 'a') + " " + std::string(39, 'b');
  ASSERT_EQ(m70.size(), 70u);
  inpter(ERRNOP, 1, 1, m70.c_str());
  // 71 characters: split after the last blank at or before 70.
  const std::string m71 = std::string(30, 'a') + " " + std::string(40, 'b');
  inpter(ERRNOP, 1, 1, m71.c_str());
  // A blank at position 70 itself is where the split comes.
  const std::string mb = std::string(69, 'c') + " " + "dd";
  inpter(WRNNOP, 1, 1, mb.c_str());
  // No blank at all: split at the width.
  const std::string mn(75, 'e');
  inpter(ERRNOP, 1, 1, mn.c_str());
  // The second part may be longer than the width.
  const std::string ml = "x " + std::string(150, 'y');
  inpter(ERRNOP, 1, 1, ml.c_str());
  EXPECT_EQ(screen(),
            "\n ERROR:  " + m70 + "\n" +
            "\n ERROR:  " + std::string(30, 'a') + " \n" + std::string(9, ' ') + std::string(40, 'b') + "\n" +
            "\n WARNING:  " + std::string(69, 'c') + " \n" + std::string(11, ' ') + "dd\n" +
            "\n ERROR:  " + std::string(70, 'e') + "\n" + std::string(9, ' ') + "eeeee\n" +
            "\n ERROR:  x \n" + std::string(9, ' ') + std::string(150, 'y') + "\n");
}

TEST_F(Inpter, MessageBuilder) {
  start("abc\n");
  imsg m;
  m.a("Expected an integer not ").tok().a(" ").i(-45).a(" ").i(0);
  EXPECT_EQ(std::string(m.c_str()), "Expected an integer not \"abc\" -45 0");
}

}  // namespace
}  // namespace tvka::testing
