/*
 * Keeps callbacks in one process-wide list until the transaction they name commits. whenCommitted
 * queues a callback or runs it at once; runCommitted takes out and runs those of its transaction,
 * then calls the commit observer; dropCommitted and forgetCommitted erase entries unrun. Nothing
 * here locks, so calls must stay on one thread.
 */
#include "runtime/sql/commit_hooks.h"

#include <utility>
#include <vector>

#include "runtime/sql/transaction.h"

namespace rt::sql {

namespace {

// Both pointers serve as identities, compared by address and never dereferenced here.
struct Waiting {
    const Transaction* tx;
    const void* owner;
    std::function<void()> done;
};

// Connections are used from one thread (the GUI's), like the transactions themselves.
std::vector<Waiting>& waiting() {
    static std::vector<Waiting> w;
    return w;
}

// An empty function means no observer, so callers test it before calling.
std::function<void(const Transaction&)>& commitObserver() {
    static std::function<void(const Transaction&)> o;
    return o;
}

std::function<void(const Transaction&)>& statementObserver() {
    static std::function<void(const Transaction&)> o;
    return o;
}

}  // namespace

void setStatementObserver(std::function<void(const Transaction&)> observer) { statementObserver() = std::move(observer); }

void statementStarting(const Transaction& tx) {
    if (statementObserver()) statementObserver()(tx);
}

void setCommitObserver(std::function<void(const Transaction&)> observer) { commitObserver() = std::move(observer); }

void whenCommitted(Transaction& tx, const void* owner, std::function<void()> done) {
    if (!done) return;
    if (!tx.inUnitOfWork()) {
        done();
        return;
    }
    waiting().push_back({&tx, owner, std::move(done)});
}

void forgetCommitted(const void* owner) {
    std::erase_if(waiting(), [owner](const Waiting& w) { return w.owner == owner; });
}

void runCommitted(const Transaction& tx) {
    // Callbacks leave the shared list before the first one runs, so one that calls whenCommitted
    // or forgetCommitted can change that list without upsetting this loop.
    std::vector<std::function<void()>> due;
    std::erase_if(waiting(), [&](Waiting& w) {
        if (w.tx != &tx) return false;
        due.push_back(std::move(w.done));
        return true;
    });
    for (auto& f : due) f();
    if (commitObserver()) commitObserver()(tx);
}

void dropCommitted(const Transaction& tx) {
    std::erase_if(waiting(), [&tx](const Waiting& w) { return w.tx == &tx; });
}

}  // namespace rt::sql
