// The SQL functions of the extension, loaded into SQLite through its C
// interface, against the case tables of the library's own tests. The case
// texts are code page 1252 bytes, so they go in as BLOBs, which the
// extension takes and answers as they are; TEXT goes through UTF-8.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cases/cheque_cases.h"
#include "cases/color_key_cases.h"
#include "cases/count_cases.h"
#include "cases/number_cases.h"
#include "cases/path_cases.h"
#include "cases/text_cases.h"

namespace {

// Wraps bytes so that the variant can tell them from a std::string: this alternative is bound as a
// BLOB, a plain string as TEXT. The extension takes a BLOB as code page 1252 unchanged, while the
// same bytes bound as TEXT would be read as UTF-8.
struct Blob {
  std::string bytes;
};
using Arg = std::variant<std::nullptr_t, std::int64_t, double, std::string, Blob>;

// Each test gets its own in-memory database with the extension loaded, so tables and views made by
// one test cannot reach another. Queries go through one(), which reports failure in error_, and
// set-up statements go through exec(), which fails the test itself.
class Sql : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // This has to come before the load: SQLite refuses sqlite3_load_extension on a connection
    // where loading has not been enabled.
    ASSERT_EQ(sqlite3_enable_load_extension(db_, 1), SQLITE_OK);
    char *why = nullptr;
    int rc = sqlite3_load_extension(db_, LXV_SQLITE_EXTENSION, nullptr, &why);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can count on
    // an open connection with the functions registered.
    ASSERT_EQ(rc, SQLITE_OK) << (why ? why : "");
  }
  // sqlite3_close refuses a connection that still has unfinalized statements, so whatever prepares
  // a statement must finalize it before the test ends. Closing a null handle does nothing.
  void TearDown() override { sqlite3_close(db_); }

  // The first column of the first row of sql with args bound, as bytes (a
  // TEXT's UTF-8, a BLOB's own, a number's text); nullopt for NULL or no
  // row. An error leaves error_ set.
  std::optional<std::string> one(const char *sql, std::vector<Arg> args = {}) {
    // Cleared at each call, so error_ describes the latest query alone. A test must look at it
    // before calling one() again.
    error_.clear();
    sqlite3_stmt *stmt = nullptr;
    // Some errors already appear here, before any step: a wrong number of arguments, for instance,
    // is found while SQLite compiles the statement. No statement exists then, so there is nothing
    // to finalize.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_);
      return std::nullopt;
    }
    // SQL parameters count from 1 and the vector from 0, so args[0] is bound to the first question
    // mark.
    for (int i = 0; i < static_cast<int>(args.size()); ++i) {
      const Arg &a = args[static_cast<std::size_t>(i)];
      // The alternatives are tried in turn, and what is left at the end is nullptr, bound as NULL.
      // An empty string or Blob still passes a non-null pointer, so it arrives as a zero-length
      // value and not as NULL.
      if (auto n = std::get_if<std::int64_t>(&a))
        sqlite3_bind_int64(stmt, i + 1, *n);
      else if (auto d = std::get_if<double>(&a))
        sqlite3_bind_double(stmt, i + 1, *d);
      else if (auto s = std::get_if<std::string>(&a))
        sqlite3_bind_text(stmt, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      else if (auto b = std::get_if<Blob>(&a))
        sqlite3_bind_blob(stmt, i + 1, b->bytes.data(), static_cast<int>(b->bytes.size()),
                          SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(stmt, i + 1);
    }
    std::optional<std::string> answer;
    // A single step is enough, since just the first row is wanted; finalizing drops the rest.
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      // The type is read before the value, because sqlite3_column_text may convert the column and
      // leave its type undefined afterwards.
      if (sqlite3_column_type(stmt, 0) == SQLITE_BLOB) {
        // SQLite returns a null pointer for a zero-length BLOB. The answer is then an empty
        // string, which stays distinct from the nullopt that stands for NULL.
        auto p = static_cast<const char *>(sqlite3_column_blob(stmt, 0));
        answer = std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      } else if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
        auto p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        // The length is asked for after the text, so for a number it is the length of the
        // converted decimal text.
        answer = std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      }
    } else if (rc != SQLITE_DONE) {
      // The message belongs to the most recent call on the connection, so it is copied before the
      // statement is finalized.
      error_ = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    return answer;
  }

  // The assertion returns from this helper alone: a failure is recorded as fatal, but the calling
  // test goes on to its next statement.
  void exec(const char *sql) {
    char *why = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &why), SQLITE_OK) << (why ? why : "");
  }

  sqlite3 *db_ = nullptr;
  std::string error_;
};

TEST_F(Sql, AmountsAsTextIntegerAndReal) {
  for (const auto &c : lxv::cases::amount_cases) {
    EXPECT_EQ(one("select lexivor_amount_in_words(?)", {std::string(c.text)}), c.wording) << c.text;
  }
  // A BLOB reaches the same text branch as TEXT. The wording still comes back as TEXT, since this
  // function does not answer in the type of its argument.
  for (const auto &c : lxv::cases::amount_reading_cases) {
    EXPECT_EQ(one("select lexivor_amount_in_words(?)", {Blob{c.text}}), c.wording) << c.text;
  }
  // An INTEGER is read as its decimal text, a REAL from its value.
  EXPECT_EQ(one("select lexivor_amount_in_words(1234)"), "One Thousand Two Hundred Thirty-Four "
                                                         "and 00/100");
  EXPECT_EQ(one("select lexivor_amount_in_words(?)", {std::int64_t{-1}}), "Amount Out Of Range");
  EXPECT_EQ(one("select lexivor_amount_in_words(?)", {std::int64_t{INT64_MAX}}),
            "Amount Out Of Range");
  struct RealCase {
    double x;
    const char *wording;
  };
  // These go through the REAL branch, which hands over the double itself. Cents are rounded and
  // may carry into the whole part: 5.999 becomes 6.00. 0.125 is exact in binary, a true tie, and
  // goes up to 13 cents. Negative amounts and 2e15 give the out-of-range wording as an ordinary
  // answer, not an SQL error.
  const RealCase reals[] = {
      {0.0, "Zero and 00/100"},
      {0.07, "Zero and 07/100"},
      {1234.56, "One Thousand Two Hundred Thirty-Four and 56/100"},
      {5.999, "Six and 00/100"},
      {0.125, "Zero and 13/100"},
      {1e12, "One Trillion and 00/100"},
      {-0.5, "Amount Out Of Range"},
      {2e15, "Amount Out Of Range"},
  };
  for (const auto &c : reals)
    EXPECT_EQ(one("select lexivor_amount_in_words(?)", {c.x}), c.wording) << c.x;
  EXPECT_EQ(one("select lexivor_amount_in_words(1234.56)"),
            "One Thousand Two Hundred Thirty-Four and 56/100");
}

TEST_F(Sql, CountsAndPaths) {
  // The functions answer an INTEGER, which one() returns as decimal text, hence the conversion of
  // the expected counts.
  for (const auto &c : lxv::cases::count_cases) {
    EXPECT_EQ(one("select lexivor_count_words(?)", {Blob{c.text}}), std::to_string(c.words))
        << c.text;
    EXPECT_EQ(one("select lexivor_count_breaks(?)", {Blob{c.text}}), std::to_string(c.breaks))
        << c.text;
  }
  // Paths are bound as TEXT, so a path added to this table must be valid UTF-8 whose characters
  // code page 1252 can hold; otherwise the query gives an error instead of an answer.
  for (const auto &c : lxv::cases::query_cases) {
    EXPECT_EQ(one("select lexivor_ext(?)", {std::string(c.path)}), c.ext) << c.path;
    EXPECT_EQ(one("select lexivor_drive(?)", {std::string(c.path)}), c.drive) << c.path;
    EXPECT_EQ(one("select lexivor_dir(?)", {std::string(c.path)}), c.dir) << c.path;
    EXPECT_EQ(one("select lexivor_file(?)", {std::string(c.path)}), c.file) << c.path;
    EXPECT_EQ(one("select lexivor_fullname(?)", {std::string(c.path)}), c.fullname) << c.path;
  }
}

TEST_F(Sql, NumbersTokensAndRewrites) {
  for (const auto &c : lxv::cases::ordinal_cases)
    EXPECT_EQ(one("select lexivor_ordinal(?)", {std::int64_t{c.number}}), c.suffix) << c.number;
  for (const auto &c : lxv::cases::roman_cases)
    EXPECT_EQ(one("select lexivor_roman(?)", {std::int64_t{c.value}}), c.numeral) << c.value;
  for (const auto &c : lxv::cases::token_count_cases)
    EXPECT_EQ(one("select lexivor_token_count(?, ?)", {Blob{c.text}, Blob{c.delimiters}}),
              std::to_string(c.count))
        << c.text;
  // The type of the answer follows the first argument alone: a BLOB text gives a BLOB token,
  // whatever the type of the delimiters.
  for (const auto &c : lxv::cases::token_cases)
    EXPECT_EQ(one("select lexivor_token(?, ?, ?)",
                  {Blob{c.text}, Blob{c.delimiters}, std::int64_t{c.number}}),
              c.token)
        << c.text << " " << c.number;
  for (const auto &c : lxv::cases::reverse_cases)
    EXPECT_EQ(one("select lexivor_reverse(?)", {Blob{c.text}}), c.result) << c.text;
  for (const auto &c : lxv::cases::name_cases)
    EXPECT_EQ(one("select lexivor_to_name(?)", {Blob{c.text}}), c.result) << c.text;
  // Both directions start from the same text, so the decrypted column is the result of decrypting
  // that text directly, not of a round trip. BLOBs are needed because a shifted byte may be no
  // character of code page 1252.
  for (const auto &c : lxv::cases::cipher_cases) {
    EXPECT_EQ(one("select lexivor_encrypt(?, ?)", {Blob{c.text}, std::int64_t{c.key}}), c.encrypted)
        << c.text << " " << c.key;
    EXPECT_EQ(one("select lexivor_decrypt(?, ?)", {Blob{c.text}, std::int64_t{c.key}}), c.decrypted)
        << c.text << " " << c.key;
  }
}

// Each number argument takes -32768 to 32767, as every face does; a number
// beyond it, or one that is no integer, is an SQL error naming the function.
TEST_F(Sql, NumberArgumentsTakeTheRangeEveryFaceTakes) {
  const char *calls[] = {"lexivor_roman(%s)", "lexivor_ordinal(%s)",
                         "lexivor_token('a,b,c', ',', %s)", "lexivor_encrypt('a', %s)",
                         "lexivor_decrypt('a', %s)"};
  for (const char *call : calls) {
    auto query = [call](const std::string &n) {
      char text[128];
      std::snprintf(text, sizeof text, call, n.c_str());
      return "select " + std::string(text);
    };
    std::string name(call, std::strchr(call, '('));
    SCOPED_TRACE(name);
    EXPECT_NE(one(query("-32768").c_str()), std::nullopt) << error_;
    EXPECT_NE(one(query("32767").c_str()), std::nullopt) << error_;
    EXPECT_NE(one(query("'21'").c_str()), std::nullopt) << error_; // a text that is an integer
    for (const char *beyond : {"40000", "40001", "32768", "-32769", "9223372036854775807"}) {
      EXPECT_EQ(one(query(beyond).c_str()), std::nullopt) << beyond;
      EXPECT_NE(error_.find(name + ": " + beyond + " is not a whole number from -32768 to 32767"),
                std::string::npos)
          << error_;
    }
    EXPECT_EQ(one(query("1.5").c_str()), std::nullopt);
    EXPECT_NE(error_.find(name + ": the number must be an integer"), std::string::npos) << error_;
  }
}

// The shared tables, the amounts as BLOBs (bytes of code page 1252, and
// the UTF-8 signs, which the reader takes too), the styles as TEXT.
TEST_F(Sql, ChequeWordingsAndRefusals) {
  for (const auto &c : lxv::cases::cheque_cases)
    EXPECT_EQ(one("select lexivor_cheque(?, ?)", {Blob{c.amount}, std::string(c.style)}), c.wording)
        << c.amount << " | " << c.style;
  for (const auto &c : lxv::cases::cheque_refusals) {
    EXPECT_EQ(one("select lexivor_cheque(?, ?)", {Blob{c.amount}, std::string(c.style)}),
              std::nullopt)
        << c.amount << " | " << c.style;
    EXPECT_EQ(error_.rfind("lexivor_cheque: ", 0), 0u) << error_;
    if (c.status == LXV_E_SYNTAX) {
      EXPECT_NE(error_.find("Offset " + std::to_string(c.where) + ": '"), std::string::npos)
          << error_;
    }
  }
  EXPECT_EQ(one("select lexivor_cheque('1,234.56x')"), std::nullopt);
  EXPECT_EQ(error_, "lexivor_cheque: Unreadable Amount At Offset 8: '1,234.56x'");
  EXPECT_EQ(one("select lexivor_cheque(5, 'XYZ')"), std::nullopt);
  EXPECT_EQ(error_, "lexivor_cheque: style: Unknown Style Word \"XYZ\"");
}

// A TEXT in UTF-8, an INTEGER by its digits, a REAL by the shortest text
// that reads back as it; one argument is no style.
TEST_F(Sql, ChequeOfEveryType) {
  EXPECT_EQ(one("select lexivor_cheque('1234.56')"),
            "One Thousand Two Hundred Thirty-Four and 56/100");
  EXPECT_EQ(one("select lexivor_cheque(1234.56, 'USD')"),
            "One Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents");
  EXPECT_EQ(one("select lexivor_cheque(1.005)"), "One and 01/100");
  EXPECT_EQ(one("select lexivor_cheque(0.145, 'GBP')"), "Zero Pounds and Fifteen Pence");
  EXPECT_EQ(one("select lexivor_cheque(?, 'INR')", {std::int64_t{123456789012345}}),
            "One Crore Twenty-Three Lakh Forty-Five Thousand Six Hundred Seventy-Eight Crore "
            "Ninety Lakh Twelve Thousand Three Hundred Forty-Five Rupees");
  EXPECT_EQ(one("select lexivor_cheque('£5', 'GBP')"), "Five Pounds");
  EXPECT_EQ(one("select lexivor_cheque('2', 'major=Crédit/Crédits')"), "Two and 00/100 Crédits");
  EXPECT_EQ(one("select lexivor_cheque(?)", {-1.5}), std::nullopt);
  EXPECT_EQ(error_, "lexivor_cheque: Amount Out Of Range: '-1.5'");
  EXPECT_EQ(one("select lexivor_cheque(1e300)"), std::nullopt);
  EXPECT_NE(error_.find("Amount Out Of Range"), std::string::npos) << error_;
}

TEST_F(Sql, ChequeIsDeterministic) {
  exec("create table bills(total text, words text generated always as"
       " (lexivor_cheque(total, 'USD')))");
  exec("insert into bills(total) values ('1.01'), ('5')");
  exec("create index bill_words on bills(lexivor_cheque(total, 'USD only'))");
  EXPECT_EQ(one("select words from bills where total = '1.01'"), "One Dollar and One Cent");
}

TEST_F(Sql, NullInGivesNullOut) {
  const char *queries[] = {
      "select lexivor_amount_in_words(null)",
      "select lexivor_cheque(null)",
      "select lexivor_cheque(null, 'USD')",
      "select lexivor_cheque('5', null)",
      "select lexivor_count_words(null)",
      "select lexivor_count_breaks(null)",
      "select lexivor_ext(null)",
      "select lexivor_drive(null)",
      "select lexivor_dir(null)",
      "select lexivor_file(null)",
      "select lexivor_fullname(null)",
      "select lexivor_ordinal(null)",
      "select lexivor_roman(null)",
      "select lexivor_to_name(null)",
      "select lexivor_reverse(null)",
      "select lexivor_encrypt(null, 3)",
      "select lexivor_encrypt('a', null)",
      "select lexivor_decrypt(null, 3)",
      "select lexivor_token_count('a', null)",
      "select lexivor_token(null, ',', 1)",
      "select lexivor_token('a,b', ',', null)",
      "select lexivor_word_color(null)",
      "select lexivor_key_state(null)",
  };
  for (const char *q : queries) {
    EXPECT_EQ(one(q), std::nullopt) << q;
    EXPECT_EQ(error_, "") << q;
  }
}

TEST_F(Sql, TextIsUtf8AndConvertedAtTheEdge) {
  EXPECT_EQ(one("select lexivor_reverse('café')"), "éfac");
  EXPECT_EQ(one("select lexivor_to_name('élan vital')"), "élan Vital");
  // The euro sign is three bytes in UTF-8 but one in code page 1252, so it acts as a single
  // delimiter here.
  EXPECT_EQ(one("select lexivor_token('a€b€c', '€', 2)"), "b");
  EXPECT_EQ(one("select lexivor_count_words('naïve café')"), "2");
  // Each byte moves up by the key and the order is reversed: c, a, f, é become f, d, i, ì, read
  // backwards as "ìidf".
  EXPECT_EQ(one("select lexivor_encrypt('café', 3)"), "ìidf");
  EXPECT_EQ(one("select lexivor_decrypt(lexivor_encrypt('café crème', 3), 3)"), "café crème");
  // A character that code page 1252 cannot hold is an error naming it.
  EXPECT_EQ(one("select lexivor_reverse('中')"), std::nullopt);
  // The conversion fails on the way in, before the library is called.
  EXPECT_NE(error_.find("lexivor_reverse"), std::string::npos) << error_;
  EXPECT_NE(error_.find("U+4E2D"), std::string::npos) << error_;
  // So is a result byte that is no character of 1252; as a BLOB it is
  // answered as it is.
  EXPECT_EQ(one("select lexivor_encrypt('A', 64)"), std::nullopt);
  // 'A' is 0x41, and 64 more is 0x81, to which code page 1252 assigns no character. The failure is
  // on the way out, where the message adds that a BLOB argument avoids the conversion.
  EXPECT_NE(error_.find("BLOB"), std::string::npos) << error_;
  EXPECT_EQ(one("select lexivor_encrypt(cast('A' as blob), 64)"), "\x81");
}

TEST_F(Sql, WrongArgumentCountIsAnError) {
  // SQLite checks the count against the one each function was registered with, so the message is
  // SQLite's own and no code of the extension runs.
  for (const char *q : {"select lexivor_reverse()", "select lexivor_reverse('a', 'b')",
                        "select lexivor_token('a', ',')", "select lexivor_encrypt('a')"}) {
    EXPECT_EQ(one(q), std::nullopt) << q;
    EXPECT_NE(error_.find("wrong number of arguments"), std::string::npos) << q << ": " << error_;
  }
}

TEST_F(Sql, IndexGeneratedColumnAndView) {
  // SQLite accepts a function in a generated column or an index only if it is registered as
  // deterministic; creating these fails if that flag is lost.
  exec("create table cheques(id integer primary key, total real, payee text,"
       " words text generated always as (lexivor_amount_in_words(total)))");
  // The ids are assigned in order, 1 to 3, and the queries below rely on that. The column is REAL,
  // so 5 is stored as 5.0 and takes the REAL branch.
  exec("insert into cheques(total, payee) values (1234.56, 'john smith'), (5, 'ann lee'),"
       " (0.07, null)");
  exec("create index cheque_words on cheques(lexivor_amount_in_words(total))");
  exec("create view named as select lexivor_to_name(payee) as payee,"
       " lexivor_amount_in_words(total) as words from cheques");
  EXPECT_EQ(one("select words from cheques where id = 1"),
            "One Thousand Two Hundred Thirty-Four and 56/100");
  EXPECT_EQ(one("select payee from named where words = 'Five and 00/100'"), "Ann Lee");
  // The row exists, but its payee is NULL, which the name function passes on.
  EXPECT_EQ(one("select payee from named where words = 'Zero and 07/100'"), std::nullopt);
  // The index is the one the planner takes for the expression.
  std::string plan;
  // Prepared by hand because the plan's description is in the fourth column, while one() reads the
  // first.
  sqlite3_stmt *stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db_,
                               "explain query plan select id from cheques where"
                               " lexivor_amount_in_words(total) = 'Five and 00/100'",
                               -1, &stmt, nullptr),
            SQLITE_OK);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    plan += reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3));
  sqlite3_finalize(stmt);
  EXPECT_NE(plan.find("cheque_words"), std::string::npos) << plan;
  EXPECT_EQ(one("select id from cheques where lexivor_amount_in_words(total) = 'Five and 00/100'"),
            "2");
}

// The colour and key functions do not always give the same answer: the
// colour of a system colour name may change, the keyboard does. Neither may
// stand in an index; the keyboard is read only where a query asks for it.
TEST_F(Sql, ColoursAndKeysAreNotPure) {
  // A name that is not ASCII (a lone soft hyphen) is not UTF-8 text for SQL.
  auto ascii = [](const char *name) {
    for (const char *p = name; *p != '\0'; ++p)
      if (static_cast<unsigned char>(*p) >= 0x80)
        return false;
    return true;
  };
  for (const auto &c : lxv::cases::color_cases) {
    if (c.system_index < 0 && ascii(c.name)) {
      EXPECT_EQ(one("select lexivor_word_color(?)", {std::string(c.name)}), std::to_string(c.value))
          << c.name;
    }
  }
  auto state = one("select lexivor_key_state('CapsLock')");
  EXPECT_TRUE(state == "0" || state == "1") << error_;

  exec("create table t(name text)");
  EXPECT_NE(sqlite3_exec(db_, "create index colours on t(lexivor_word_color(name))", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_NE(std::string(sqlite3_errmsg(db_)).find("non-deterministic"), std::string::npos)
      << sqlite3_errmsg(db_);
  exec("create view colours as select lexivor_word_color(name) as colour from t");
  exec("create view keys as select lexivor_key_state(name) as held from t");
  exec("insert into t values ('BrightRed')");
  EXPECT_EQ(one("select colour from colours"), "255") << error_;
  EXPECT_EQ(one("select held from keys"), std::nullopt);
  EXPECT_NE(error_.find("unsafe use of lexivor_key_state"), std::string::npos) << error_;
}

// SQLite 3.40 enforces the key state's "direct only" in views, triggers,
// generated columns and indexes, but lets a CHECK constraint call it, even
// with trusted_schema off: such a constraint reads the keyboard at every
// insert. The README says so; this shows it is still so.
TEST_F(Sql, KeyStateInACheckConstraintRunsAtEveryInsert) {
  exec("pragma trusted_schema = off");
  exec("create table typed(x, check (lexivor_key_state('CapsLock') in (0, 1)))");
  exec("insert into typed values (1)");
  EXPECT_EQ(one("select count(*) from typed"), "1");
  EXPECT_NE(sqlite3_exec(db_, "create table made(x, y as (lexivor_key_state('CapsLock')))", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
}

// A BLOB amount is worded as a BLOB, as every text function answers one.
TEST_F(Sql, ABlobAmountGivesABlob) {
  EXPECT_EQ(one("select typeof(lexivor_amount_in_words(x'313233'))"), "blob");
  EXPECT_EQ(one("select lexivor_amount_in_words(x'313233')"),
            "One Hundred Twenty-Three and 00/100");
  for (const char *q : {"select typeof(lexivor_amount_in_words('123'))",
                        "select typeof(lexivor_amount_in_words(123))",
                        "select typeof(lexivor_amount_in_words(123.5))"})
    EXPECT_EQ(one(q), "text") << q;
}

// A number argument may be a REAL of an integral value, as it may be a text
// of one: 12.0 is 12.
TEST_F(Sql, AnIntegralRealIsThatInteger) {
  struct Case {
    const char *sql, *answer;
  };
  const Case cases[] = {
      {"select lexivor_roman(12.0)", "XII"},
      {"select lexivor_roman('12.0')", "XII"},
      {"select lexivor_roman(-0.0)", ""},
      {"select lexivor_ordinal(2.0)", "nd"},
      {"select lexivor_token('a b c', ' ', 2.0)", "b"},
      {"select lexivor_encrypt('A', 3.0) = lexivor_encrypt('A', 3)", "1"},
      {"select lexivor_roman(32767.0) = lexivor_roman(32767)", "1"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(one(c.sql), c.answer) << c.sql << ": " << error_;
  }
  const Case refused[] = {
      {"select lexivor_roman(12.5)", "lexivor_roman: the number must be an integer"},
      {"select lexivor_roman('abc')", "lexivor_roman: the number must be an integer"},
      {"select lexivor_roman(1e300)", "lexivor_roman: 1.0e+300 is not a whole number from"},
      {"select lexivor_encrypt('a', 1e300)", "lexivor_encrypt: 1.0e+300 is not a whole number"},
      {"select lexivor_roman(32768.0)", "lexivor_roman: 32768 is not a whole number from"},
      {"select lexivor_ordinal(-1e19)", "lexivor_ordinal: -1.0e+19 is not a whole number"},
  };
  for (const Case &c : refused) {
    EXPECT_EQ(one(c.sql), std::nullopt) << c.sql;
    EXPECT_NE(error_.find(c.answer), std::string::npos) << c.sql << ": " << error_;
  }
}

TEST_F(Sql, TokensTableHasARowPerToken) {
  for (const auto &c : lxv::cases::token_count_cases)
    EXPECT_EQ(one("select count(*) from lexivor_tokens(?, ?)", {Blob{c.text}, Blob{c.delimiters}}),
              std::to_string(c.count))
        << c.text;
  // Each row is token number `number` of lexivor_token, found at `offset`.
  for (const auto &c : lxv::cases::token_cases) {
    auto row = one("select token || '|' || offset from lexivor_tokens(?, ?) where number = ?",
                   {Blob{c.text}, Blob{c.delimiters}, std::int64_t{c.number}});
    if (!row)
      continue; // a number outside 1..count: lexivor_token clamps it, the table has no such row
    auto span = one("select substr(?, offset + 1, length(token)) = token from"
                    " lexivor_tokens(?, ?) where number = ?",
                    {Blob{c.text}, Blob{c.text}, Blob{c.delimiters}, std::int64_t{c.number}});
    EXPECT_EQ(row->substr(0, row->find('|')), c.token) << c.text << " " << c.number;
    EXPECT_EQ(span, "1") << c.text << " " << c.number;
  }
  // UTF-8 text: the offset counts characters, as substr does.
  EXPECT_EQ(one("select group_concat(number || ':' || offset || ':' || token, ' ')"
                " from lexivor_tokens('é,café,,x', ',')"),
            "1:0:é 2:2:café 3:8:x");
  EXPECT_EQ(one("select count(*) from lexivor_tokens(null, ',')"), "0");
  // Joined to a table, a row of tokens for each of its rows.
  exec("create table lines(id integer, line text)");
  exec("insert into lines values (1, 'a b'), (2, 'c'), (3, null)");
  EXPECT_EQ(one("select group_concat(id || token, ',') from lines, lexivor_tokens(line, ' ')"),
            "1a,1b,2c");
  // The hidden columns give the arguments as they were given, as json_each's do.
  EXPECT_EQ(one("select count(*) from lexivor_tokens('a b', ' ') where text is not null"), "2");
  EXPECT_EQ(one("select group_concat(text || '|' || delimiters || '|' || token, ',')"
                " from lexivor_tokens('a b', ' ')"),
            "a b| |a,a b| |b");
  EXPECT_EQ(one("select typeof(text) || typeof(delimiters) from lexivor_tokens(x'612062', 32)"
                " limit 1"),
            "blobinteger");
  EXPECT_EQ(one("select group_concat(id || text, ',') from lines, lexivor_tokens(line, ' ')"),
            "1a b,1a b,2c");
  EXPECT_EQ(one("select * from lexivor_tokens('a')"), std::nullopt);
  EXPECT_NE(error_.find("two arguments"), std::string::npos) << error_;
  EXPECT_EQ(one("select * from lexivor_tokens('中', ',')"), std::nullopt);
  EXPECT_NE(error_.find("U+4E2D"), std::string::npos) << error_;
}

} // namespace
