#include "platform/jetsql/JetTokens.h"

#include "platform/vb/VbError.h"

#include <algorithm>
#include <span>

namespace jetsql {

bool JetToken::Is(Kind k, const char* t) const {
  return kind == k && text.compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
}

namespace {

// The characters of names: letters, digits and "_" in Jet; SQLite reads
// every character from U+0080 on, and "$", as part of a name too.
bool IsWordStart(QChar c, bool sqlite) { return c.isLetter() || c == u'_' || (sqlite && c.unicode() >= 0x80); }
bool IsWordChar(QChar c, bool sqlite) { return IsWordStart(c, sqlite) || c.isDigit() || (sqlite && c == u'$'); }
bool IsHexDigit(QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); }

[[noreturn]] void RaiseToken(const QString& what, const QString& sql) {
  vb::Raise(vb::err::SyntaxError,
            vb::ErrorDescription(vb::err::SyntaxError) + " (" + what + " in: " + sql + ")");
}

// One tokenizer for both dialects: the obituary file's (`sqlite`) adds
// SQLite's comments, `quoted` names, blobs, hexadecimal numbers, "$" in
// names, parameters and operators to Jet's tokens.
class Tokenizer {
 public:
  Tokenizer(const QString& sql, bool sqlite) : s_(sql), sqlite_(sqlite) {}

  JetTokens Run() {
    // The engine would end the statement at a NUL character, silently.
    if (s_.contains(QChar(0)))
      vb::Raise(vb::err::SyntaxError,
                vb::ErrorDescription(vb::err::SyntaxError) + " (a NUL character in the statement)");
    while (i_ < s_.size()) {
      const int start = i_;
      JetToken t = Next();
      t.position = start;
      out_.push_back(std::move(t));
    }
    return std::move(out_);
  }

 private:
  QChar At(int k) const { return k < s_.size() ? s_[k] : QChar(); }

  JetToken Next() {
    const QChar c = s_[i_];
    if (c.isSpace()) return Span(JetToken::Kind::Space, [](QChar ch) { return ch.isSpace(); });
    if (sqlite_) {
      if (c == u'-' && At(i_ + 1) == u'-') return LineComment();
      if (c == u'/' && At(i_ + 1) == u'*') return BlockComment();
      if ((c == u'x' || c == u'X') && At(i_ + 1) == u'\'') return BlobToken();
      if (c == u'`') return Quoted(c, JetToken::Kind::Name, "unterminated name");
      if (c == u'?') return ParameterToken(1, [](QChar ch) { return ch.isDigit(); });
      if ((c == u':' || c == u'@' || c == u'$') && IsWordChar(At(i_ + 1), true))
        return ParameterToken(1, [](QChar ch) { return IsWordChar(ch, true); });
    }
    if (IsWordStart(c, sqlite_)) return WordToken();
    if (c.isDigit() || (c == u'.' && At(i_ + 1).isDigit())) return NumberToken();
    if (c == u'"' || c == u'\'') return Quoted(c, JetToken::Kind::Text, "unterminated text");
    if (c == u'[') return Enclosed(u']', JetToken::Kind::Name, "unterminated name");
    if (c == u'#') return Enclosed(u'#', JetToken::Kind::Date, "unterminated date");
    return SymbolToken();
  }

  template <typename Pred>
  JetToken Span(JetToken::Kind kind, Pred pred) {
    const int start = i_;
    while (i_ < s_.size() && pred(s_[i_])) ++i_;
    return {kind, s_.mid(start, i_ - start)};
  }

  // A name or keyword; in Jet a "$" right after it belongs to it (Left$, the
  // function whose result is always text), as it does in SQLite's names.
  JetToken WordToken() {
    JetToken t = Span(JetToken::Kind::Word, [this](QChar ch) { return IsWordChar(ch, sqlite_); });
    if (!sqlite_ && At(i_) == u'$') {
      t.text += u'$';
      ++i_;
    }
    return t;
  }

  template <typename Pred>
  JetToken ParameterToken(int sigil, Pred pred) {
    const int start = i_;
    i_ += sigil;
    while (i_ < s_.size() && pred(s_[i_])) ++i_;
    return {JetToken::Kind::Parameter, s_.mid(start, i_ - start)};
  }

  JetToken LineComment() {
    return Span(JetToken::Kind::Space, [](QChar ch) { return ch != u'\n'; });
  }

  // An unterminated comment runs to the end of the statement, as in SQLite.
  JetToken BlockComment() {
    const int start = i_;
    const int close = s_.indexOf(QLatin1String("*/"), i_ + 2);
    i_ = close < 0 ? int(s_.size()) : close + 2;
    return {JetToken::Kind::Space, s_.mid(start, i_ - start)};
  }

  JetToken BlobToken() {
    const int start = i_ + 2;
    const int close = s_.indexOf(u'\'', start);
    if (close < 0) RaiseToken(QStringLiteral("unterminated blob"), s_);
    const QString digits = s_.mid(start, close - start);
    if (digits.size() % 2 != 0 || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
      RaiseToken(QStringLiteral("malformed blob"), s_);
    i_ = close + 1;
    return {JetToken::Kind::Blob, digits};
  }

  JetToken NumberToken() {
    const int start = i_;
    if (sqlite_ && s_[i_] == u'0' && At(i_ + 1).toLower() == u'x' && IsHexDigit(At(i_ + 2))) {
      i_ += 2;
      while (IsHexDigit(At(i_))) ++i_;
    } else {
      while (At(i_).isDigit()) ++i_;
      if (At(i_) == u'.') {
        ++i_;
        while (At(i_).isDigit()) ++i_;
      }
      const QChar e = At(i_).toUpper();
      const int afterE = (At(i_ + 1) == u'+' || At(i_ + 1) == u'-') ? i_ + 2 : i_ + 1;
      if (e == u'E' && At(afterE).isDigit()) {
        i_ = afterE;
        while (At(i_).isDigit()) ++i_;
      }
    }
    // SQLite reads "12abc" as one token it does not know.
    if (sqlite_ && IsWordChar(At(i_), true)) RaiseToken(QStringLiteral("malformed number"), s_);
    return {JetToken::Kind::Number, s_.mid(start, i_ - start)};
  }

  // "...", '...' or `...`: a doubled quote inside stands for one quote.
  JetToken Quoted(QChar quote, JetToken::Kind kind, const char* what) {
    QString value;
    ++i_;
    for (;;) {
      if (i_ >= s_.size()) RaiseToken(QString::fromLatin1(what), s_);
      if (s_[i_] == quote) {
        if (At(i_ + 1) != quote) break;
        ++i_;
      }
      value += s_[i_++];
    }
    ++i_;
    return {kind, value};
  }

  JetToken Enclosed(QChar close, JetToken::Kind kind, const char* what) {
    const int end = s_.indexOf(close, i_ + 1);
    if (end < 0) RaiseToken(QString::fromLatin1(what), s_);
    JetToken t{kind, s_.mid(i_ + 1, end - i_ - 1)};
    i_ = end + 1;
    return t;
  }

  JetToken SymbolToken() {
    static const char* const kJet[] = {"<>", "<=", ">=", "!=", "==", "||"};
    static const char* const kSqlite[] = {"->>", "<>", "<=", ">=", "!=", "==", "||", "<<", ">>", "->"};
    for (const char* p : sqlite_ ? std::span<const char* const>(kSqlite) : std::span<const char* const>(kJet)) {
      const QLatin1String symbol(p);
      if (QStringView(s_).mid(i_, symbol.size()) == symbol) {
        i_ += static_cast<int>(symbol.size());
        return {JetToken::Kind::Symbol, symbol};
      }
    }
    return {JetToken::Kind::Symbol, QString(s_[i_++])};
  }

  const QString& s_;
  bool sqlite_;
  int i_ = 0;
  JetTokens out_;
};

}  // namespace

JetTokens TokenizeJetSql(const QString& sql) { return Tokenizer(sql, false).Run(); }

JetTokens TokenizeSqliteSql(const QString& sql) { return Tokenizer(sql, true).Run(); }

void CutAtSemicolon(JetTokens& ts) {
  for (size_t i = 0; i < ts.size(); ++i) {
    if (!ts[i].IsSymbol(";")) continue;
    for (size_t k = i + 1; k < ts.size(); ++k) {
      if (ts[k].kind != JetToken::Kind::Space && !ts[k].IsSymbol(";")) vb::Raise(vb::err::TextAfterStatement);
    }
    ts.resize(i);
    return;
  }
}

QString ClauseAt(const QString& sql, int offset) {
  static const char* const clauses[] = {"SELECT", "FROM", "WHERE", "GROUP", "HAVING",
                                        "ORDER", "LIMIT"};
  JetTokens tokens;
  try {
    tokens = TokenizeJetSql(sql);
  } catch (const vb::VbError&) {
    return QString();
  }
  QString clause;
  int depth = 0;
  for (const JetToken& t : tokens) {
    if (t.position >= offset) break;
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    if (depth != 0 || t.kind != JetToken::Kind::Word) continue;
    for (const char* c : clauses) {
      if (t.IsWord(c)) clause = QString::fromLatin1(c);
    }
  }
  return clause;
}

}  // namespace jetsql
