// The tokens of a statement in SQLite's dialect with Jet's additions.
#include "platform/jetsql/JetTokens.h"

#include "platform/vb/VbError.h"

namespace jetsql {

namespace {

// SQLite reads every character from U+0080 on as part of a name.
bool IsNameStart(QChar c) { return c.unicode() >= 0x80 || c.isLetter() || c == u'_'; }
bool IsNameChar(QChar c) { return IsNameStart(c) || c.isDigit() || c == u'$'; }
bool IsHexDigit(QChar c) {
  return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
}

[[noreturn]] void RaiseToken(const QString& what, const QString& sql) {
  vb::Raise(vb::err::SyntaxError, vb::ErrorDescription(vb::err::SyntaxError) + " (" + what + " in: " + sql + ")");
}

class Tokenizer {
 public:
  explicit Tokenizer(const QString& sql) : s_(sql) {}

  JetTokens Run() {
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
    if (c == u'-' && At(i_ + 1) == u'-') return LineComment();
    if (c == u'/' && At(i_ + 1) == u'*') return BlockComment();
    if ((c == u'x' || c == u'X') && At(i_ + 1) == u'\'') return BlobToken();
    if (IsNameStart(c)) return Span(JetToken::Kind::Word, IsNameChar);
    if (c.isDigit() || (c == u'.' && At(i_ + 1).isDigit())) return NumberToken();
    if (c == u'"' || c == u'\'') return Quoted(c, JetToken::Kind::Text, "unterminated text");
    if (c == u'`') return Quoted(c, JetToken::Kind::Name, "unterminated name");
    if (c == u'[') return Enclosed(u']', JetToken::Kind::Name, "unterminated name");
    if (c == u'#') return Enclosed(u'#', JetToken::Kind::Date, "unterminated date");
    if (c == u'?') {
      const int start = i_++;
      while (At(i_).isDigit()) ++i_;
      return {JetToken::Kind::Parameter, s_.mid(start, i_ - start)};
    }
    if ((c == u':' || c == u'@' || c == u'$') && IsNameChar(At(i_ + 1))) {
      const int start = i_++;
      while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
      return {JetToken::Kind::Parameter, s_.mid(start, i_ - start)};
    }
    return SymbolToken();
  }

  template <typename Pred>
  JetToken Span(JetToken::Kind kind, Pred pred) {
    const int start = i_;
    while (i_ < s_.size() && pred(s_[i_])) ++i_;
    return {kind, s_.mid(start, i_ - start)};
  }

  JetToken LineComment() {
    const int start = i_;
    while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
    return {JetToken::Kind::Space, s_.mid(start, i_ - start)};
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
    for (QChar d : digits) {
      if (!IsHexDigit(d)) RaiseToken(QStringLiteral("malformed blob"), s_);
    }
    if (digits.size() % 2 != 0) RaiseToken(QStringLiteral("malformed blob"), s_);
    i_ = close + 1;
    return {JetToken::Kind::Blob, digits};
  }

  JetToken NumberToken() {
    const int start = i_;
    if (s_[i_] == u'0' && At(i_ + 1).toLower() == u'x' && IsHexDigit(At(i_ + 2))) {
      i_ += 2;
      while (IsHexDigit(At(i_))) ++i_;
    } else {
      while (At(i_).isDigit()) ++i_;
      if (At(i_) == u'.') {
        ++i_;
        while (At(i_).isDigit()) ++i_;
      }
      const int afterE = (At(i_ + 1) == u'+' || At(i_ + 1) == u'-') ? i_ + 2 : i_ + 1;
      if (At(i_).toUpper() == u'E' && At(afterE).isDigit()) {
        i_ = afterE;
        while (At(i_).isDigit()) ++i_;
      }
    }
    // SQLite reads "12abc" as one unrecognised token.
    if (IsNameChar(At(i_))) RaiseToken(QStringLiteral("malformed number"), s_);
    return {JetToken::Kind::Number, s_.mid(start, i_ - start)};
  }

  // '...', "..." or `...`: a doubled quote inside stands for one.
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
    static const char* const symbols[] = {"->>", "<>", "<=", ">=", "!=", "==", "||", "<<", ">>", "->"};
    for (const char* p : symbols) {
      const QLatin1String symbol(p);
      if (QStringView(s_).mid(i_, symbol.size()) == symbol) {
        i_ += static_cast<int>(symbol.size());
        return {JetToken::Kind::Symbol, symbol};
      }
    }
    return {JetToken::Kind::Symbol, QString(s_[i_++])};
  }

  const QString& s_;
  int i_ = 0;
  JetTokens out_;
};

}  // namespace

JetTokens TokenizeSqliteSql(const QString& sql) {
  if (sql.contains(QChar(0)))
    vb::Raise(vb::err::SyntaxError,
              vb::ErrorDescription(vb::err::SyntaxError) + " (a NUL character in the statement)");
  return Tokenizer(sql).Run();
}

}  // namespace jetsql
