// What waits for a unit of work's commit: work that may only follow once the unit's changes are stored
// (a grid's rows count as saved only then). Kept per transaction; the transaction runs it after a
// successful COMMIT and drops it on ROLLBACK, a new unit or a disconnect.
#pragma once

#include <functional>

namespace rt::sql {

class Transaction;

// Runs `done` once the unit pending on `tx` has committed; dropped when it rolls back. With no unit
// pending it runs now: what ran is already stored. `owner` names who asked, for forgetCommitted.
void whenCommitted(Transaction& tx, const void* owner, std::function<void()> done);
// `owner` is gone: nothing it asked for runs any more.
void forgetCommitted(const void* owner);

// Told after every successful COMMIT of any transaction, once what waited for it has run (the scenario
// runner compares what the windows that saved show with what was stored). One observer; none by default.
void setCommitObserver(std::function<void(const Transaction&)> observer);

// Told before every statement any transaction runs (the scenario runner reads what the screen shows while
// the program works). One observer; none by default.
void setStatementObserver(std::function<void(const Transaction&)> observer);
void statementStarting(const Transaction& tx);

// For the transaction: after its COMMIT, and when its unit ends without one.
void runCommitted(const Transaction& tx);
void dropCommitted(const Transaction& tx);

}  // namespace rt::sql
