// Shared definitions and a scratch SQLite database for the grid engine's tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "runtime/dw/controls.h"
#include "runtime/dw/library.h"
#include "runtime/sql/transaction.h"

namespace dwtest {

// A goods list with Chinese column names over the table consumption_item (key xmbm).
inline const char* kItemSyntax = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.paper.size=0 print.orientation=0 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=80 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=项目编号 dbname="consumption_item.xmbm" )
 column=(type=char(30) update=yes updatewhereclause=yes name=项目名称 dbname="consumption_item.xmmc" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=单价 dbname="consumption_item.dj" initial="0" )
 column=(type=long update=yes updatewhereclause=yes name=数量 dbname="consumption_item.sl" values="一	1/二	2/三	3/" )
 column=(type=datetime update=yes updatewhereclause=yes name=登记时间 dbname="consumption_item.djsj" )
 retrieve="select xmbm, xmmc, dj, sl, djsj from consumption_item where xmmc like :as_name order by xmbm" update="consumption_item" updatewhere=0 updatekeyinplace=no arguments=(("as_name", string)) )
text(band=header alignment="2" text="项目编号" border="0" color="33554432" x="9" y="8" height="64" width="288" name=项目编号_t font.face="宋体" font.height="-9" font.weight="400" font.charset="134" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="项目名称" border="0" color="33554432" x="306" y="8" height="64" width="480" name=项目名称_t font.face="宋体" font.height="-9" font.weight="400" font.charset="134" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单价" border="0" color="33554432" x="795" y="8" height="64" width="200" name=单价_t font.face="宋体" font.height="-9" font.weight="400" font.charset="134" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="288" format="[general]" name=项目编号 edit.limit=10 edit.case=any edit.autoselect=yes font.face="宋体" font.height="-9" font.weight="400" font.charset="134" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="306" y="4" height="72" width="480" format="[general]" name=项目名称 edit.limit=30 edit.case=any edit.autoselect=yes font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=30 border="0" color="33554432" x="795" y="4" height="72" width="200" format="0.00" name=单价 editmask.mask="###,##0.00" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" validation="单价 >= 0" )
column(band=detail id=4 alignment="1" tabsequence=40 border="0" color="33554432" x="1004" y="4" height="72" width="120" name=数量 ddlb.limit=0 ddlb.allowedit=no font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
compute(band=footer alignment="1" expression="sum(单价 * 数量 for all)" border="0" color="33554432" x="795" y="4" height="64" width="200" format="0.00" name=c_sum font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
line(band=header x1="0" y1="72" x2="1200" y2="72" name=l_1 pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )
)DW";

// A scratch database file with consumption_item, removed with the object.
class ScratchDb {
public:
    // Builds the database in two stages: a raw SQLite handle creates the file and its table, then
    // trans opens the same file, so a test starts with a connected transaction over an empty
    // table.
    explicit ScratchDb(const std::string& tag) {
        // The tag separates databases within one process and the process id separates test runs
        // going on at once: tag "find" in process 1234 gives md_dw_find_1234.db. Two objects alive
        // together therefore need different tags, or the second would remove the first one's file.
        path_ = (std::filesystem::temp_directory_path() / ("md_dw_" + tag + "_" + std::to_string(::getpid()) + ".db")).string();
        // A file left by an earlier run under the same name would still hold the table, and
        // "create table" would fail on it. Removing a file that isn't there just returns false.
        std::filesystem::remove(path_);
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        // The column names must stay in step with the dbname entries and the retrieve statement in
        // kItemSyntax. SQLite takes the declared types as affinities only: varchar(10) doesn't
        // limit the length and decimal(18,2) doesn't round, but "not null" and the primary key are
        // enforced.
        sqlite3_exec(db,
                     "create table consumption_item(xmbm varchar(10) primary key, xmmc varchar(30) not null, "
                     "dj decimal(18,2), sl integer, djsj datetime);",
                     nullptr, nullptr, nullptr);
        // With no explicit transaction open, the create statement has already committed by itself,
        // so the table is in the file before trans connects.
        sqlite3_close(db);
        // connect() takes no arguments, so the file's path has to be in DBParm before the call.
        trans.DBParm = "ConnectString='DatabaseFile=" + path_ + "'";
        trans.connect();
    }
    // Members are destroyed only after this body has run, so trans and path_ are both still usable
    // here.
    ~ScratchDb() {
        // Disconnecting comes first because Windows refuses to delete a file that is still open.
        trans.disconnect();
        std::filesystem::remove(path_);
        // SQLite keeps its write-ahead log and shared-memory index beside the database under these
        // suffixes; they exist only in WAL mode, and a missing one is no error.
        std::filesystem::remove(path_ + "-wal");
        std::filesystem::remove(path_ + "-shm");
    }
    const std::string& path() const { return path_; }
    rt::sql::Transaction trans;

private:
    std::string path_;
};

// A grid on the goods list, for the tests that fill it themselves.
inline void makeItems(rt::dw::Engine& e) { ASSERT_EQ(e.Create(kItemSyntax), 1); }

}  // namespace dwtest
