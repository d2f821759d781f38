#pragma once
// The tokens of a statement as both dialects' readers walk them
// (JetParser.cpp, SqliteParser.cpp): looking ahead, taking words, symbols
// and names, counting nesting, and the syntax error of the clause they
// stand in.
#include "platform/jetsql/JetTokens.h"

#include "platform/vb/VbError.h"

#include <initializer_list>
#include <vector>

namespace jetsql {

// How deeply parentheses, subqueries, Not and signs may nest in a statement.
// Deeper input is a syntax error (3075): the reading is recursive, so this
// bounds the stack it takes.
inline constexpr int kMaxNesting = 200;

class TokenCursor {
 protected:
  // `reserved` tells the words of the dialect that cannot stand for a name.
  TokenCursor(const JetTokens& tokens, bool (*reserved)(const JetToken&)) : reserved_(reserved) {
    for (const JetToken& t : tokens) {
      if (t.kind != JetToken::Kind::Space) t_.push_back(&t);
    }
  }

  // Counts one level of nesting while it lives.
  class Nesting {
   public:
    explicit Nesting(TokenCursor& c) : c_(c) {
      if (++c_.depth_ > kMaxNesting) c_.Fail(QStringLiteral("nested too deeply"));
    }
    ~Nesting() { --c_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    TokenCursor& c_;
  };

  bool AtEnd() const { return k_ >= t_.size(); }
  const JetToken* Peek(size_t ahead = 0) const { return k_ + ahead < t_.size() ? t_[k_ + ahead] : nullptr; }
  const JetToken* Take() { return t_[k_++]; }
  bool AtWord(const char* w, size_t ahead = 0) const {
    const JetToken* t = Peek(ahead);
    return t && t->IsWord(w);
  }
  bool AtSymbol(const char* s, size_t ahead = 0) const {
    const JetToken* t = Peek(ahead);
    return t && t->IsSymbol(s);
  }
  bool TakeWord(const char* w) { return AtWord(w) && (++k_, true); }
  bool TakeSymbol(const char* s) { return AtSymbol(s) && (++k_, true); }
  void ExpectWord(const char* w) {
    if (!TakeWord(w)) Fail("expected " + QLatin1String(w));
  }
  void ExpectSymbol(const char* s) {
    if (!TakeSymbol(s)) Fail("expected " + QLatin1String(s));
  }
  bool IsReserved(const JetToken& t) const { return t.kind == JetToken::Kind::Word && reserved_(t); }
  // A name: a [bracketed name] or a word that is not reserved.
  bool AtName(size_t ahead = 0) const {
    const JetToken* t = Peek(ahead);
    return t && (t->kind == JetToken::Kind::Name || (t->kind == JetToken::Kind::Word && !reserved_(*t)));
  }
  QString TakeName() {
    if (!AtName()) Fail(Peek() ? "unexpected " + Peek()->text : QStringLiteral("a name is missing"));
    return t_[k_++]->text;
  }

  // The operator among `words` and `symbols` that stands here, or empty.
  QString AtOperator(std::initializer_list<const char*> words, std::initializer_list<const char*> symbols) const {
    for (const char* w : words) {
      if (AtWord(w)) return QLatin1String(w);
    }
    for (const char* s : symbols) {
      if (AtSymbol(s)) return QLatin1String(s);
    }
    return QString();
  }

  // One precedence level of left-to-right binary operators, read into one
  // chain node (which has `args` and `ops`): `next` reads an operand,
  // `newChain` makes the node.
  template <class Node, class Next, class NewChain>
  Node* ReadChain(Next next, NewChain newChain, std::initializer_list<const char*> words,
                  std::initializer_list<const char*> symbols) {
    Node* first = next();
    Node* chain = nullptr;
    for (;;) {
      const QString op = AtOperator(words, symbols);
      if (op.isEmpty()) return chain ? chain : first;
      ++k_;
      if (!chain) {
        chain = newChain();
        chain->args.push_back(first);
      }
      chain->ops.push_back(op);
      chain->args.push_back(next());
    }
  }

  // A syntax error: 3131 in a FROM clause, else 3075.
  [[noreturn]] void Fail(const QString& detail) const {
    const int number = inFrom_ ? vb::err::SyntaxErrorFrom : vb::err::SyntaxError;
    vb::Raise(number, vb::ErrorDescription(number) + " (" + detail + ")");
  }

  std::vector<const JetToken*> t_;
  size_t k_ = 0;
  int depth_ = 0;
  bool inFrom_ = false;

 private:
  bool (*reserved_)(const JetToken&);
};

}  // namespace jetsql
