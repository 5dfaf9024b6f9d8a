/*
 * Turns leaving a window unanswered into the answer "0".
 */
#include "tableservice/table_ops_common.h"

#include "corefun/globals.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"

namespace tableservice {

// The handlers keep a reference to `answered`, so it must live as long as they can run.
void answerZeroUnlessAnswered(rt::Window& w, bool& answered) {
    w.on("closequery", [&w, &answered](rt::EventArgs&) {
        if (answered) return 0L;
        // Set before posting, so the next closequery lets go.
        answered = true;
        w.postEvent("ue_answer_nothing");
        return 1L;
    });
    w.on("ue_answer_nothing", [&w](rt::EventArgs&) {
        rt::closeWithReturn(w, rt::Parm("0"));
        return 0L;
    });
}

}  // namespace tableservice
