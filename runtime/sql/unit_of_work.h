// A unit of work: the only way a change reaches the database. The code that opens it is the only code that
// ends it, so a timer, another window or a helper can never commit half of somebody else's work.
//
//     rt::sql::UnitOfWork uow(tx);                 // BEGIN IMMEDIATE: the write lock is taken here
//     if (!uow.ok()) return corefun::failUnit(uow, "错误", "保存失败,错误原因:");
//     if (tx.execute(...) == -1) return corefun::failUnit(uow, "错误", "保存失败,错误原因:");
//     if (uow.commit() != 0) return corefun::failUnit(uow, "错误", "保存失败,错误原因:");
//     // success is shown only now
//
// A unit not committed when its object goes is rolled back. Units do not nest: opening one while another
// is pending fails (ok() false), so a timer that finds a unit pending leaves its own writes to a later tick.
// Code that is called from inside another unit (a payment window the check-out opens) writes into the
// pending unit and never ends it; `join` says so explicitly.
//
// Outside a unit the transaction only reads: each read sees the latest committed data and holds nothing
// afterwards; a statement that would write is refused.
#pragma once

#include <string>

namespace rt::sql {

class Transaction;

class UnitOfWork {
public:
    enum class Mode {
        Own,          // open a unit of its own; fails when another is pending
        JoinPending,  // write into the pending unit when there is one (its owner ends it), else open one
    };

    explicit UnitOfWork(Transaction& tx, Mode mode = Mode::Own);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    // Open (or joined) and not yet ended.
    bool ok() const;
    // Joined another unit: commit and rollback leave that unit to its owner.
    bool joined() const { return joined_; }
    Transaction& transaction() const { return tx_; }

    // COMMIT: 0 on success; otherwise the unit has been rolled back and the transaction's SQLErrText and
    // SQLDBCode say why the commit failed. A joined unit answers 0 and ends nothing.
    int commit();
    // ROLLBACK, keeping the transaction's error status as it was before (the reason the unit failed); answers
    // that error text. A joined unit ends nothing and answers the text as well.
    std::string rollback();

private:
    Transaction& tx_;
    unsigned long long serial_ = 0;  // which unit of the transaction this object opened (0: none)
    bool joined_ = false;
    bool ended_ = false;
};

}  // namespace rt::sql
