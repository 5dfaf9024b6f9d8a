-- The restaurant database: every record the desk and the back office share.
--
-- Storage conventions (the transaction layer relies on them):
-- * Every column declared DECIMAL(p,s) holds an INTEGER of 10^-4 units (12.50 is stored as 125000),
--   whatever its declared scale, so comparisons, + and -, sum() and ordering are exact in SQL. Bind
--   decimals as rt::Decimal so they are scaled; a plain integer bound to a DECIMAL column is NOT scaled.
--   A DECIMAL column refuses any stored value but an integer or null (a double or a decimal text bound
--   by mistake fails instead of being stored unscaled).
--   Multiply two decimal columns with dmul(a, b); wrap an expression of decimal columns in money(...).
-- * DATETIME columns hold the text "yyyy-mm-dd hh:mm:ss", DATE columns "yyyy-mm-dd".
-- * Switches are the texts "t"/"f"; yes/no flags elsewhere are "是"/"否" or "1"/"0" as noted.
-- * Names of records and columns are the program's own (Chinese names and pinyin abbreviations).

---------------------------------------------------------------------------------------------------
-- Rooms, tables and consumption items
---------------------------------------------------------------------------------------------------

-- Dining-room types. Other records hold the type's name (dining_table.包厢类型, bill.包厢类型).
CREATE TABLE room_type (
    "餐厅类型编号"   VARCHAR(20)  NOT NULL PRIMARY KEY,
    "餐厅类型"       VARCHAR(40)  NOT NULL UNIQUE
);

-- One row per dining table. 餐台状态: "可供" free, "占用" occupied, "预定" reserved, "停用" out of use.
-- The booking spec of a reservation is the table's room type.
CREATE TABLE dining_table (
    "餐台编号"   VARCHAR(20)   NOT NULL PRIMARY KEY,
    "包厢类型"   VARCHAR(40),
    "餐台状态"   VARCHAR(10)   DEFAULT '可供',
    "餐台名称"   VARCHAR(40),
    "初始费用"   DECIMAL(18,2) DEFAULT 0 CHECK (typeof("初始费用") IN ('integer', 'null')),
    "容纳人数"   INTEGER,
    "餐台性质"   VARCHAR(20)   DEFAULT '不限'
);
CREATE INDEX dining_table_state ON dining_table ("餐台状态");
CREATE INDEX dining_table_type  ON dining_table ("包厢类型");

-- Consumption-item categories. 服务要求 "需要服务生" marks categories whose items take a waiter's
-- commission. Five categories are built in (seed).
CREATE TABLE item_category (
    "消费项目类别编号" VARCHAR(20) NOT NULL PRIMARY KEY,
    "消费项目类别名称" VARCHAR(40) NOT NULL UNIQUE,
    "服务要求"         VARCHAR(20)
);

-- Chargeable items. xmbm code, xmlb category code (item_category.消费项目类别编号), xmmc name,
-- xmjp upper-case pinyin initials. 库存管理 "是": sold against goods stock (goods.商品名称 = xmmc).
-- Timed items are priced by 计时分钟 (minutes per unit), 计时单价 (whole-currency price of a unit),
-- 参考分钟 (reference block for pro-rata charging) and 计费方式 ("1" pro rata, "2" started units).
CREATE TABLE consumption_item (
    "xmbm"       VARCHAR(20)   NOT NULL PRIMARY KEY,
    "xmlb"       VARCHAR(20),
    "xmmc"       VARCHAR(60)   NOT NULL UNIQUE,
    "xmjp"       VARCHAR(30),
    "单价"       DECIMAL(18,2) DEFAULT 0 CHECK (typeof("单价") IN ('integer', 'null')),
    "库存管理"   VARCHAR(4)    DEFAULT '否',
    "计时分钟"   INTEGER,
    "计时单价"   INTEGER,
    "参考分钟"   INTEGER,
    "计费方式"   VARCHAR(4)
);
CREATE INDEX consumption_item_category ON consumption_item ("xmlb");

---------------------------------------------------------------------------------------------------
-- Waiters and attendants
---------------------------------------------------------------------------------------------------

-- Waiter grades.
CREATE TABLE waiter_grade (
    "等级编号"   VARCHAR(20) NOT NULL PRIMARY KEY,
    "服务员等级" VARCHAR(40) NOT NULL UNIQUE
);

-- Waiters. 服务等级 holds the grade's name (waiter_grade.服务员等级); 简音 upper-case pinyin initials.
-- 员工编号 is the attendant number (attendant_status.ygbh, bill_item.服务员 of timed lines).
CREATE TABLE waiter (
    "员工编号" VARCHAR(20) NOT NULL PRIMARY KEY,
    "姓名"     VARCHAR(40) NOT NULL UNIQUE,
    "服务等级" VARCHAR(40),
    "简音"     VARCHAR(20)
);
CREATE INDEX waiter_grade_name ON waiter ("服务等级");

-- Service state per attendant: xy_fwszt_fwszd "上钟" while on the clock, xy_fwszt_dd the end of the
-- current service.
CREATE TABLE attendant_status (
    "ygbh"           VARCHAR(20) NOT NULL PRIMARY KEY,
    "xy_fwszt_fwszd" VARCHAR(10),
    "xy_fwszt_dd"    DATETIME
);

-- Commission per unit of a timed item for a waiter grade (whole currency units).
CREATE TABLE commission_rate (
    "项目名称" VARCHAR(60) NOT NULL,
    "服务等级" VARCHAR(40) NOT NULL,
    "提成单价" INTEGER     NOT NULL DEFAULT 0,
    PRIMARY KEY ("项目名称", "服务等级")
);

-- One row per commission credited to the attendant of a timed service (the timed-services window
-- calls it its commission lines): attendant number and name, item, commission per unit, units, time.
CREATE TABLE service_commission (
    "id"       INTEGER PRIMARY KEY,
    "员工编号" VARCHAR(20),
    "姓名"     VARCHAR(40),
    "项目编码" VARCHAR(20),
    "项目名称" VARCHAR(60),
    "提成单价" INTEGER,
    "数量"     INTEGER,
    "提成时间" DATETIME,
    "提成金额" INTEGER
);
CREATE INDEX service_commission_time ON service_commission ("提成时间");

---------------------------------------------------------------------------------------------------
-- Open bills, check-out and payments
---------------------------------------------------------------------------------------------------

-- The open registration of an occupied table, one per table. 主单餐台 is the bill's own table;
-- 餐台类型 the table of its group master (its own number while not merged).
CREATE TABLE bill (
    "id"         INTEGER PRIMARY KEY,
    "主单餐台"   VARCHAR(20)   NOT NULL UNIQUE,
    "餐台类型"   VARCHAR(20),
    "包厢类型"   VARCHAR(40),
    "初始消费"   DECIMAL(18,2) DEFAULT 0 CHECK (typeof("初始消费") IN ('integer', 'null')),
    "宾客人数"   INTEGER,
    "服务员"     VARCHAR(40),
    "备注"       VARCHAR(200),
    "开台时间"   DATETIME,
    "操作员"     VARCHAR(20)
);
CREATE INDEX bill_master ON bill ("餐台类型");

-- The waiter serving a table from the opening of its bill; 结束时间 is stamped when the bill is
-- checked out.
CREATE TABLE table_service (
    "id"       INTEGER PRIMARY KEY,
    "服务员"   VARCHAR(40),
    "餐台编号" VARCHAR(20),
    "开始时间" DATETIME,
    "结束时间" DATETIME
);
CREATE INDEX table_service_table ON table_service ("餐台编号");

-- One consumption line of an open bill. "包厢费" is the room-fee line written when the bill opens.
-- Timed lines carry their end in 消费结束时间 and their attendant number in 服务员; the timed lists
-- show them as sph (餐台编号), xmbm (项目编码), xfxm (消费项目), dj (单价), sj (消费开始时间),
-- overtime (消费结束时间) and fws (服务员). 服务状态 "结束" marks a timed line whose service was ended
-- at the desk (declined extension): it stays billed but is no longer a service in progress.
CREATE TABLE bill_item (
    "id"           INTEGER PRIMARY KEY,
    "餐台编号"     VARCHAR(20)   NOT NULL,
    "项目类别"     VARCHAR(20),
    "消费项目"     VARCHAR(60),
    "项目编码"     VARCHAR(20),
    "单价"         DECIMAL(18,2) DEFAULT 0 CHECK (typeof("单价") IN ('integer', 'null')),
    "数量"         INTEGER       DEFAULT 1,
    "总金"         DECIMAL(18,2) DEFAULT 0 CHECK (typeof("总金") IN ('integer', 'null')),
    "主单餐台"     VARCHAR(20),
    "消费开始时间" DATETIME,
    "消费结束时间" DATETIME,
    "操作员"       VARCHAR(20),
    "服务员"       VARCHAR(40),
    "餐台类型"     VARCHAR(20),
    "包厢类型"     VARCHAR(40),
    "服务状态"     VARCHAR(10)
);
CREATE INDEX bill_item_table  ON bill_item ("餐台编号");
-- A line is only ever added to, or moved onto, a table with an open bill: a dish stored on a free table
-- would be charged to its next guest. The windows check first and say so; this is the last word.
CREATE TRIGGER bill_item_needs_open_bill BEFORE INSERT ON bill_item
    WHEN NOT EXISTS (SELECT 1 FROM bill WHERE "主单餐台" = new."餐台编号")
BEGIN
    SELECT RAISE(ABORT, '该餐台没有开单不能增加消费.');
END;
CREATE TRIGGER bill_item_moves_to_open_bill BEFORE UPDATE OF "餐台编号" ON bill_item
    WHEN NOT EXISTS (SELECT 1 FROM bill WHERE "主单餐台" = new."餐台编号")
BEGIN
    SELECT RAISE(ABORT, '该餐台没有开单不能增加消费.');
END;
CREATE INDEX bill_item_own    ON bill_item ("主单餐台");
CREATE INDEX bill_item_master ON bill_item ("餐台类型");

-- The lines of a checked-out bill, copied at check-out with its number (单号), time, operator and type.
CREATE TABLE bill_history (
    "id"           INTEGER PRIMARY KEY,
    "单号"         VARCHAR(20)   NOT NULL,
    "餐台编号"     VARCHAR(20),
    "消费项目"     VARCHAR(60),
    "单价"         DECIMAL(18,2) CHECK (typeof("单价") IN ('integer', 'null')),
    "数量"         INTEGER,
    "总金"         DECIMAL(18,2) CHECK (typeof("总金") IN ('integer', 'null')),
    "消费开始时间" DATETIME,
    "操作员"       VARCHAR(20),
    "结账时间"     DATETIME,
    "结账操作员"   VARCHAR(20),
    "结账方式"     VARCHAR(20),
    "主单餐台"     VARCHAR(20),
    "餐台类型"     VARCHAR(20),
    "包厢类型"     VARCHAR(40)
);
CREATE INDEX bill_history_no    ON bill_history ("单号");
CREATE INDEX bill_history_time  ON bill_history ("结账时间");
CREATE INDEX bill_history_table ON bill_history ("餐台编号");

-- One row per check-out. 结账方式: "现金", "签单", "挂帐", "免费", "退单", "联合结帐", "会员结帐";
-- an on-account ("挂帐") row turns "现金" when it is settled.
CREATE TABLE checkout (
    "单号"     VARCHAR(20)   NOT NULL PRIMARY KEY,
    "应收金额" DECIMAL(18,2) CHECK (typeof("应收金额") IN ('integer', 'null')),
    "实收金额" DECIMAL(18,2) CHECK (typeof("实收金额") IN ('integer', 'null')),
    "宾客支付" DECIMAL(18,2) CHECK (typeof("宾客支付") IN ('integer', 'null')),
    "找零"     DECIMAL(18,2) CHECK (typeof("找零") IN ('integer', 'null')),
    "操作员"   VARCHAR(20),
    "结账时间" DATETIME,
    "备注"     VARCHAR(200),
    "结账方式" VARCHAR(20),
    "开台时间" DATETIME,
    "餐台编号" VARCHAR(20),
    "挂帐单位" VARCHAR(60)
);
CREATE INDEX checkout_time ON checkout ("结账时间");
CREATE INDEX checkout_kind ON checkout ("结账方式", "结账时间");
CREATE INDEX checkout_operator ON checkout ("操作员", "结账时间");

-- One row per joint payment of a bill over four ways (two plain ways, credit card, savings card).
CREATE TABLE joint_payment (
    "单号"       VARCHAR(20)   NOT NULL PRIMARY KEY,
    "应收金额"   DECIMAL(18,2) CHECK (typeof("应收金额") IN ('integer', 'null')),
    "方式一金额" DECIMAL(18,2) CHECK (typeof("方式一金额") IN ('integer', 'null')),
    "方式二金额" DECIMAL(18,2) CHECK (typeof("方式二金额") IN ('integer', 'null')),
    "信用卡金额" DECIMAL(18,2) CHECK (typeof("信用卡金额") IN ('integer', 'null')),
    "信用卡号"   VARCHAR(40),
    "储蓄卡金额" DECIMAL(18,2) CHECK (typeof("储蓄卡金额") IN ('integer', 'null')),
    "储蓄卡号"   VARCHAR(40),
    "找零"       DECIMAL(18,2) CHECK (typeof("找零") IN ('integer', 'null')),
    "备注"       VARCHAR(200),
    "付款时间"   DATETIME,
    "操作员"     VARCHAR(20)
);
CREATE INDEX joint_payment_time ON joint_payment ("付款时间");

-- One row per member-card payment of a bill: amounts before and after the card type's rate.
CREATE TABLE member_payment (
    "单号"     VARCHAR(20)   NOT NULL PRIMARY KEY,
    "会员卡号" VARCHAR(30),
    "折前金额" DECIMAL(18,2) CHECK (typeof("折前金额") IN ('integer', 'null')),
    "折扣率"   DECIMAL(18,4) CHECK (typeof("折扣率") IN ('integer', 'null')),
    "付款时间" DATETIME,
    "折后金额" DECIMAL(18,2) CHECK (typeof("折后金额") IN ('integer', 'null')),
    "操作员"   VARCHAR(20),
    "会员姓名" VARCHAR(40)
);
CREATE INDEX member_payment_time ON member_payment ("付款时间");
CREATE INDEX member_payment_card ON member_payment ("会员卡号");

-- The last bill sequence issued per day. Check-out, joint and member payment numbers are
-- "yymmdd" + a zero-filled sequence; the next number of a day is last_no + 1 (no row: the first).
-- The sequence advances only by storing a number.
CREATE VIEW bill_no_sequence AS
    SELECT day, max(seq) AS last_no FROM (
        SELECT substr("单号", 1, 6) AS day, CAST(substr("单号", 7) AS INTEGER) AS seq FROM checkout
        UNION ALL
        SELECT substr("单号", 1, 6), CAST(substr("单号", 7) AS INTEGER) FROM joint_payment
        UNION ALL
        SELECT substr("单号", 1, 6), CAST(substr("单号", 7) AS INTEGER) FROM member_payment
    ) GROUP BY day;

-- Charge-account units for on-account check-outs.
CREATE TABLE credit_unit (
    "挂帐单位" VARCHAR(60) NOT NULL PRIMARY KEY,
    "责任人"   VARCHAR(40) NOT NULL UNIQUE
);

-- Table bookings; several per table. spbh is the table (dining_table.餐台编号), 预定规格 the booking
-- spec (the table's room type), 标志 "是"/"否".
CREATE TABLE reservation (
    "预定自编号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "bkxm"       VARCHAR(40),
    "联系方式"   VARCHAR(60),
    "预定规格"   VARCHAR(40),
    "spbh"       VARCHAR(20),
    "开始时间"   DATETIME,
    "结束时间"   DATETIME,
    "备注"       VARCHAR(200),
    "标志"       VARCHAR(4)
);
CREATE INDEX reservation_table ON reservation ("spbh");
CREATE INDEX reservation_start ON reservation ("开始时间");

---------------------------------------------------------------------------------------------------
-- Desk settings (single rows)
---------------------------------------------------------------------------------------------------

-- Which special check-out operations need their password: "需要" = needed. Updated, never inserted.
CREATE TABLE password_rule (
    "挂帐" VARCHAR(10),
    "退单" VARCHAR(10),
    "赠单" VARCHAR(10),
    "签单" VARCHAR(10),
    "免费" VARCHAR(10)
);

-- The five operation passwords of the desk, stored hashed; null or "" = not set. Updated, never inserted.
CREATE TABLE operation_password (
    "挂帐密码" VARCHAR(200),
    "退单密码" VARCHAR(200),
    "赠单密码" VARCHAR(200),
    "签单密码" VARCHAR(200),
    "免费密码" VARCHAR(200)
);

-- Minutes after opening within which a bill may still be checked out as "退单"; 0 or null = no limit.
CREATE TABLE cancel_limit_setting (
    "退台时间" INTEGER
);

-- Board refresh: 刷新方式 "自动" with 刷新秒数, or "手动".
CREATE TABLE refresh_setting (
    "刷新方式" VARCHAR(10),
    "刷新秒数" INTEGER
);

-- Table-opening (charge) way flag: "t" first way, "f" second way.
CREATE TABLE charge_way_setting (
    "开台方式" VARCHAR(4)
);

-- Print settings: the four receipt header lines (title_1..title_4), the receipt switch ("t"/"f"),
-- the bill layout's DataWindow name, three bill header texts and the A4 switch ("1" = "dataw_a4").
CREATE TABLE print_setting (
    "id"         INTEGER PRIMARY KEY,
    "title_1"    VARCHAR(100),
    "title_2"    VARCHAR(100),
    "title_3"    VARCHAR(100),
    "title_4"    VARCHAR(100),
    "打印小票"   VARCHAR(4),
    "结账单格式" VARCHAR(60),
    "结账单标题1" VARCHAR(100),
    "结账单标题2" VARCHAR(100),
    "结账单标题3" VARCHAR(100),
    "A4格式"     VARCHAR(4),
    "小票打印机" VARCHAR(200)  -- receipt printer: a CUPS raw queue, or a device path ("/dev/usb/lp0")
);

---------------------------------------------------------------------------------------------------
-- Users, rights, shifts and the operation log
---------------------------------------------------------------------------------------------------

-- Users. u_password holds a salted hash (a legacy plain value until the next change); qx "1" or
-- null admits the login; on_duty "1" while the user has taken over a shift and not handed it over.
CREATE TABLE app_user (
    "u_id"       VARCHAR(20)  NOT NULL PRIMARY KEY,
    "u_name"     VARCHAR(40),
    "u_password" VARCHAR(200),
    "mdbh"       VARCHAR(40),
    "qx"         VARCHAR(4),
    "u_yd"       VARCHAR(40),
    "on_duty"    VARCHAR(4)
);

-- Menu rights: one row per user and main-menu item; abled "1" granted. Rows are replaced per user as
-- a whole; duplicates are allowed.
CREATE TABLE user_right (
    "id"        INTEGER PRIMARY KEY,
    "u_id"      VARCHAR(20) NOT NULL,
    "menu_name" VARCHAR(40),
    "item_name" VARCHAR(60),
    "item_text" VARCHAR(100),
    "abled"     VARCHAR(4)
);
CREATE INDEX user_right_user ON user_right ("u_id");

-- The four extra yes/no rights of a user (right_no 1..4); abled "1" granted.
CREATE TABLE user_extra_right (
    "u_id"     VARCHAR(20) NOT NULL,
    "right_no" INTEGER     NOT NULL,
    "abled"    VARCHAR(4),
    PRIMARY KEY ("u_id", "right_no")
);

-- The main-menu tree stored as data (three levels, separators skipped): path of item texts joined
-- by ".", the item's tag text and its position code.
CREATE TABLE menu_item (
    "id"            INTEGER PRIMARY KEY,
    "path_text"     VARCHAR(300),
    "tag_text"      VARCHAR(200),
    "position_code" VARCHAR(20)
);

-- Operator log lines written by the menu commands.
CREATE TABLE operation_log (
    "id"       INTEGER PRIMARY KEY,
    "操作员"   VARCHAR(20),
    "操作时间" DATETIME DEFAULT (datetime('now', 'localtime')),
    "操作内容" VARCHAR(200)
);
CREATE INDEX operation_log_time ON operation_log ("操作时间");

-- Cash handed in ("上缴营业款") or handed out ("下放营业款") by the operator on duty.
CREATE TABLE cash_handover (
    "id"            INTEGER PRIMARY KEY,
    "kind"          VARCHAR(20)   NOT NULL,
    "operator_id"   VARCHAR(20),
    "account_id"    VARCHAR(20),
    "handover_time" DATETIME,
    "amount"        DECIMAL(18,2) CHECK (typeof("amount") IN ('integer', 'null')),
    "remark"        VARCHAR(200)
);
CREATE INDEX cash_handover_time ON cash_handover ("handover_time");
CREATE INDEX cash_handover_operator ON cash_handover ("operator_id", "handover_time");

-- Shift hand-overs: outgoing operator, successor and the amounts at the hand-over.
CREATE TABLE shift (
    "id"              INTEGER PRIMARY KEY,
    "operator_id"     VARCHAR(20),
    "successor_id"    VARCHAR(20),
    "handover_time"   DATETIME,
    "cash_on_hand"    DECIMAL(18,2) CHECK (typeof("cash_on_hand") IN ('integer', 'null')),
    "deposit"         DECIMAL(18,2) CHECK (typeof("deposit") IN ('integer', 'null')),
    "handover_amount" DECIMAL(18,2) CHECK (typeof("handover_amount") IN ('integer', 'null')),
    "cash_after"      DECIMAL(18,2) CHECK (typeof("cash_after") IN ('integer', 'null'))
);
CREATE INDEX shift_time ON shift ("handover_time");
CREATE INDEX shift_successor ON shift ("successor_id", "handover_time");

---------------------------------------------------------------------------------------------------
-- Member cards
---------------------------------------------------------------------------------------------------

-- Card types and their discount rate (a fraction, 1 = full price, 0.95 = 5 % off).
CREATE TABLE card_type (
    "卡类型" VARCHAR(20) NOT NULL PRIMARY KEY,
    "折扣率" DECIMAL(18,4) DEFAULT 10000 CHECK (typeof("折扣率") IN ('integer', 'null')) -- 1.0000
);

-- Card states ("启用", "挂失", "禁用", "退卡", "停用").
CREATE TABLE card_state (
    "卡状态" VARCHAR(20) NOT NULL PRIMARY KEY
);

-- Card levels and their discount percentage in member consumption (100 = none).
CREATE TABLE card_level (
    "编号"       VARCHAR(20)   NOT NULL PRIMARY KEY,
    "会员卡级别" VARCHAR(40)   NOT NULL UNIQUE,
    "折扣"       DECIMAL(18,2) DEFAULT 1000000 CHECK (typeof("折扣") IN ('integer', 'null')) -- 100.00
);

-- The required card-number length (text).
CREATE TABLE card_setting (
    "卡号位数" VARCHAR(4)
);

-- Member cards with their holders. 会员卡级别 holds card_level.编号; 卡密码 a hashed password;
-- 限期使用/限次使用 "t"/"f" switch the expiry date and the use count on.
CREATE TABLE member_card (
    "会员卡号"     VARCHAR(30)   NOT NULL PRIMARY KEY,
    "会员姓名"     VARCHAR(40),
    "卡类型"       VARCHAR(20),
    "卡状态"       VARCHAR(20),
    "推荐人"       VARCHAR(30),
    "卡余额"       DECIMAL(18,2) DEFAULT 0 CHECK (typeof("卡余额") IN ('integer', 'null')),
    "卡积分"       DECIMAL(18,2) DEFAULT 0 CHECK (typeof("卡积分") IN ('integer', 'null')),
    "累计消费金额" DECIMAL(18,2) DEFAULT 0 CHECK (typeof("累计消费金额") IN ('integer', 'null')),
    "会员照片"     VARCHAR(260),
    "会员卡级别"   VARCHAR(20),
    "会员生日"     DATE,
    "卡密码"       VARCHAR(200),
    "到期日期"     DATE,
    "限期使用"     VARCHAR(4)    DEFAULT 'f',
    "使用次数"     INTEGER       DEFAULT 0,
    "限次使用"     VARCHAR(4)    DEFAULT 'f',
    "性别"         VARCHAR(4),
    "身份证号"     VARCHAR(30),
    "联系电话"     VARCHAR(30),
    "联系地址"     VARCHAR(200),
    "工作单位"     VARCHAR(100),
    "发卡日期"     DATETIME,
    "备注"         VARCHAR(200)
);
CREATE INDEX member_card_birthday ON member_card ("会员生日");
CREATE INDEX member_card_expiry   ON member_card ("到期日期");
CREATE INDEX member_card_issued   ON member_card ("发卡日期");
-- The card reports name each card's holder: a compact lookup that stays in the page cache as cards grow.
CREATE INDEX member_card_holder   ON member_card ("会员卡号", "会员姓名");

-- One row per top-up, withdrawal, rebate or state change of a card. 状态类型 is the kind:
-- "充值", "取款", "返点" for money, the new state word for a state change (操作金额 null), "结转" for what
-- a data clearing deleted (the sum the deleted lines added to the balance, signed).
CREATE TABLE card_operation_log (
    "id"       INTEGER PRIMARY KEY,
    "会员卡号" VARCHAR(30),
    "状态类型" VARCHAR(20),
    "操作金额" DECIMAL(18,2) CHECK (typeof("操作金额") IN ('integer', 'null')),
    "操作时间" DATETIME,
    "操作员"   VARCHAR(20)
);
CREATE INDEX card_operation_log_time ON card_operation_log ("操作时间");
CREATE INDEX card_operation_log_card ON card_operation_log ("会员卡号");
-- The card queries list one kind of operation over a period.
CREATE INDEX card_operation_log_kind ON card_operation_log ("状态类型", "操作时间");

-- One row per change of a card's points, so a card's 卡积分 is the sum of its lines. 来源 is the kind:
-- "消费" earned by a purchase or payment, "推荐" a referral award, "发卡" points a card was issued with,
-- "兑换" a redemption (积分 below zero), "退卡" the points a returned card gave up; 单号 the record the
-- change belongs to (the purchase, payment or sale, the referred card, the redemption line, the returned card).
CREATE TABLE card_points_log (
    "id"       INTEGER PRIMARY KEY,
    "会员卡号" VARCHAR(30),
    "来源"     VARCHAR(20),
    "积分"     DECIMAL(18,2) CHECK (typeof("积分") IN ('integer', 'null')),
    "单号"     VARCHAR(30),
    "操作时间" DATETIME,
    "操作员"   VARCHAR(20)
);
CREATE INDEX card_points_log_card ON card_points_log ("会员卡号");

-- Points rules: switch_1 consumption award on ("t"), amount_1 minimum amount, switch_2 referral award
-- on, amount_2 referral points, amount_3 amount per point, basis "消费" or "储值".
CREATE TABLE points_setting (
    "switch_1" VARCHAR(4),
    "amount_1" DECIMAL(18,2) CHECK (typeof("amount_1") IN ('integer', 'null')),
    "switch_2" VARCHAR(4),
    "amount_2" DECIMAL(18,2) CHECK (typeof("amount_2") IN ('integer', 'null')),
    "amount_3" DECIMAL(18,2) CHECK (typeof("amount_3") IN ('integer', 'null')),
    "basis"    VARCHAR(10)
);

-- Reminders: 1 birthday within N days, 2 card expiry within N days, 3 balance below N yuan,
-- 4 (no threshold), 5 stock below N units; switches "t"/"f"; one free text.
CREATE TABLE reminder_setting (
    "switch_1"    VARCHAR(4),
    "threshold_1" DECIMAL(18,2) CHECK (typeof("threshold_1") IN ('integer', 'null')),
    "switch_2"    VARCHAR(4),
    "threshold_2" DECIMAL(18,2) CHECK (typeof("threshold_2") IN ('integer', 'null')),
    "switch_3"    VARCHAR(4),
    "threshold_3" DECIMAL(18,2) CHECK (typeof("threshold_3") IN ('integer', 'null')),
    "switch_4"    VARCHAR(4),
    "switch_5"    VARCHAR(4),
    "threshold_5" DECIMAL(18,2) CHECK (typeof("threshold_5") IN ('integer', 'null')),
    "remind_text" VARCHAR(200)
);

-- A goods purchase by a card holder or a walk-in customer ("散客"): header and lines.
-- zk is a percentage (100 = none) in member consumption and a factor (1 = none) at the sales point.
-- 操作员 is the cashier who made the sale (the goods sales summary narrows by it). 付款方式 tells how it
-- was paid: "会员卡" from the card's balance, "现金" in cash. A member consumption says it on its header;
-- the sales point, which stores no header, on each line of the sale.
CREATE TABLE member_consumption (
    "id"      VARCHAR(20)   NOT NULL PRIMARY KEY,
    "bianhao" VARCHAR(30),
    "name"    VARCHAR(40),
    "riqi"    DATETIME,
    "io"      VARCHAR(4),
    "jine"    DECIMAL(18,2) CHECK (typeof("jine") IN ('integer', 'null')),
    "zk"      DECIMAL(18,4) CHECK (typeof("zk") IN ('integer', 'null')),
    "zk_jine" DECIMAL(18,2) CHECK (typeof("zk_jine") IN ('integer', 'null')),
    "bj"      VARCHAR(200),
    "b_1"     VARCHAR(30),
    "b_2"     VARCHAR(40),
    "b_3"     DATETIME,
    "操作员"  VARCHAR(20),
    "付款方式" VARCHAR(10)
);
CREATE INDEX member_consumption_date ON member_consumption ("riqi");
CREATE INDEX member_consumption_card ON member_consumption ("bianhao");

CREATE TABLE member_consumption_line (
    "id"      VARCHAR(20)   NOT NULL PRIMARY KEY,
    "id_2"    VARCHAR(20),
    "bianhao" VARCHAR(30),
    "name"    VARCHAR(60),
    "jia"     DECIMAL(18,2) CHECK (typeof("jia") IN ('integer', 'null')),
    "shu"     DECIMAL(18,2) CHECK (typeof("shu") IN ('integer', 'null')),
    "zk"      DECIMAL(18,4) CHECK (typeof("zk") IN ('integer', 'null')),
    "jine"    DECIMAL(18,2) CHECK (typeof("jine") IN ('integer', 'null')),
    "zk_jine" DECIMAL(18,2) CHECK (typeof("zk_jine") IN ('integer', 'null')),
    "io"      VARCHAR(4),
    "b_1"     VARCHAR(30),
    "b_2"     VARCHAR(40),
    "b_3"     DATETIME,
    "操作员"  VARCHAR(20),
    "付款方式" VARCHAR(10)
);
CREATE INDEX member_consumption_line_head ON member_consumption_line ("id_2");
CREATE INDEX member_consumption_line_date ON member_consumption_line ("b_3");
CREATE INDEX member_consumption_line_goods ON member_consumption_line ("bianhao");

-- Goods that can be redeemed for points, with their own stock.
CREATE TABLE redemption_goods (
    "id"       VARCHAR(20)   NOT NULL PRIMARY KEY,
    "bianhao"  VARCHAR(30)   NOT NULL UNIQUE,
    "name"     VARCHAR(60)   NOT NULL UNIQUE,
    "商品数量" DECIMAL(18,2) DEFAULT 0 CHECK (typeof("商品数量") IN ('integer', 'null'))
);

-- Points one unit of a redemption goods item costs (id = redemption_goods.id; null = not set).
-- Rows follow redemption_goods (triggers below).
CREATE TABLE goods_points (
    "id"       VARCHAR(20)   NOT NULL PRIMARY KEY,
    "兑换积分" DECIMAL(18,2) CHECK (typeof("兑换积分") IN ('integer', 'null'))
);
CREATE TRIGGER redemption_goods_points_add AFTER INSERT ON redemption_goods
BEGIN
    INSERT OR IGNORE INTO goods_points ("id", "兑换积分") VALUES (new."id", NULL);
END;
CREATE TRIGGER redemption_goods_points_rekey AFTER UPDATE OF "id" ON redemption_goods
BEGIN
    UPDATE goods_points SET "id" = new."id" WHERE "id" = old."id";
END;
CREATE TRIGGER redemption_goods_points_remove AFTER DELETE ON redemption_goods
BEGIN
    DELETE FROM goods_points WHERE "id" = old."id";
END;

-- One row per redeemed line: card (bianhao), item name, quantity, points (shu x 兑换积分), date.
CREATE TABLE points_redemption (
    "id"      VARCHAR(20)   NOT NULL PRIMARY KEY,
    "bianhao" VARCHAR(30),
    "name"    VARCHAR(60),
    "shu"     DECIMAL(18,2) CHECK (typeof("shu") IN ('integer', 'null')),
    "jf"      DECIMAL(18,2) CHECK (typeof("jf") IN ('integer', 'null')),
    "riqi"    DATETIME
);
CREATE INDEX points_redemption_date ON points_redemption ("riqi");

-- A renumbered card takes its records along: log lines, points lines, payments, purchases, sales, redemptions
-- and the cards it referred.
CREATE TRIGGER member_card_rekey AFTER UPDATE OF "会员卡号" ON member_card
WHEN new."会员卡号" IS NOT old."会员卡号"
BEGIN
    UPDATE card_operation_log SET "会员卡号" = new."会员卡号" WHERE "会员卡号" = old."会员卡号";
    UPDATE card_points_log SET "会员卡号" = new."会员卡号" WHERE "会员卡号" = old."会员卡号";
    UPDATE member_payment SET "会员卡号" = new."会员卡号" WHERE "会员卡号" = old."会员卡号";
    UPDATE member_consumption SET "bianhao" = new."会员卡号" WHERE "bianhao" = old."会员卡号";
    UPDATE member_consumption_line SET "b_1" = new."会员卡号" WHERE "b_1" = old."会员卡号";
    UPDATE points_redemption SET "bianhao" = new."会员卡号" WHERE "bianhao" = old."会员卡号";
    UPDATE member_card SET "推荐人" = new."会员卡号" WHERE "推荐人" = old."会员卡号";
END;

---------------------------------------------------------------------------------------------------
-- Goods and stock
---------------------------------------------------------------------------------------------------

-- Goods categories, units and discount rates (code tables).
CREATE TABLE goods_category (
    "编号"     VARCHAR(20) NOT NULL PRIMARY KEY,
    "分类名称" VARCHAR(40) NOT NULL UNIQUE
);

CREATE TABLE goods_unit (
    "产品单位编号" VARCHAR(20) NOT NULL PRIMARY KEY,
    "产品单位名称" VARCHAR(20) NOT NULL UNIQUE
);

CREATE TABLE goods_discount (
    "商品折扣编号" VARCHAR(20) NOT NULL PRIMARY KEY,
    "商品折扣率"   VARCHAR(20) NOT NULL UNIQUE
);

-- The goods master. 商品数量 is the stock on hand (may fall below zero through goods-out);
-- 折扣 a factor (1 = no discount); 商品类别 and 商品单位 hold the category and unit names.
CREATE TABLE goods (
    "商品编号" VARCHAR(30)   NOT NULL PRIMARY KEY,
    "商品名称" VARCHAR(60)   NOT NULL UNIQUE,
    "商品类别" VARCHAR(40),
    "商品单位" VARCHAR(20),
    "商品条码" VARCHAR(30),
    "进货价格" DECIMAL(18,2) DEFAULT 0 CHECK (typeof("进货价格") IN ('integer', 'null')),
    "预售价"   DECIMAL(18,2) DEFAULT 0 CHECK (typeof("预售价") IN ('integer', 'null')),
    "商品数量" DECIMAL(18,2) DEFAULT 0 CHECK (typeof("商品数量") IN ('integer', 'null')),
    "折扣"     DECIMAL(18,4) DEFAULT 10000 CHECK (typeof("折扣") IN ('integer', 'null')) -- 1.0000
);
CREATE INDEX goods_stock ON goods ("商品数量");

-- Suppliers.
CREATE TABLE supplier (
    "bm"         VARCHAR(20)  NOT NULL PRIMARY KEY,
    "供货商名称" VARCHAR(100),
    "联系人"     VARCHAR(40),
    "联系电话"   VARCHAR(30),
    "传真"       VARCHAR(30),
    "地址"       VARCHAR(200),
    "邮编"       VARCHAR(10),
    "开户银行"   VARCHAR(100),
    "银行帐号"   VARCHAR(40),
    "备注"       VARCHAR(200)
);

-- Goods-in documents, one goods line each; the number is "yymmdd" + the day's sequence.
CREATE TABLE stock_in (
    "进货编号" VARCHAR(20)   NOT NULL PRIMARY KEY,
    "入库时间" DATETIME,
    "商品编号" VARCHAR(30)   NOT NULL,
    "商品名称" VARCHAR(60),
    "商品类别" VARCHAR(40),
    "商品单位" VARCHAR(20),
    "商品数量" DECIMAL(18,2) CHECK (typeof("商品数量") IN ('integer', 'null')),
    "进货价格" DECIMAL(18,2) CHECK (typeof("进货价格") IN ('integer', 'null')),
    "进货金额" DECIMAL(18,2) CHECK (typeof("进货金额") IN ('integer', 'null'))
);
CREATE INDEX stock_in_time ON stock_in ("入库时间");
CREATE INDEX stock_in_goods ON stock_in ("商品编号");

-- Goods-out documents, one goods line each; the amount is at the purchase price. 出库类型 "结转" is what a
-- data clearing deleted, carried forward (goods-in: the 进货编号 starting "结转").
CREATE TABLE stock_out (
    "出库编号" VARCHAR(20)   NOT NULL PRIMARY KEY,
    "出库时间" DATETIME,
    "出库类型" VARCHAR(20),
    "商品编号" VARCHAR(30)   NOT NULL,
    "商品名称" VARCHAR(60),
    "商品类别" VARCHAR(40),
    "商品单位" VARCHAR(20),
    "商品数量" DECIMAL(18,2) CHECK (typeof("商品数量") IN ('integer', 'null')),
    "进货价格" DECIMAL(18,2) CHECK (typeof("进货价格") IN ('integer', 'null')),
    "出库金额" DECIMAL(18,2) CHECK (typeof("出库金额") IN ('integer', 'null'))
);
CREATE INDEX stock_out_time ON stock_out ("出库时间");
CREATE INDEX stock_out_goods ON stock_out ("商品编号");

---------------------------------------------------------------------------------------------------
-- Other registers
---------------------------------------------------------------------------------------------------

-- Customer register records entered at the desk.
CREATE TABLE customer_register (
    "登记编号" INTEGER PRIMARY KEY,
    "顾客姓名" VARCHAR(40),
    "性别"     VARCHAR(4),
    "联系电话" VARCHAR(30),
    "身份证号" VARCHAR(30),
    "联系地址" VARCHAR(200),
    "登记时间" DATETIME,
    "备注"     VARCHAR(200)
);

-- Vehicle accident registrations. 车辆牌号 is required; a non-blank 事故编号 must not repeat
-- (checked on the trimmed value by the entry form).
CREATE TABLE accident_registration (
    "登记编号" INTEGER PRIMARY KEY,
    "车辆牌号" VARCHAR(20)   NOT NULL,
    "事故编号" VARCHAR(30),
    "事故日期" DATETIME,
    "事故地点" VARCHAR(200),
    "车辆类型" VARCHAR(20),
    "车主"     VARCHAR(40),
    "驾驶员"   VARCHAR(40),
    "驾驶证号" VARCHAR(30),
    "联系电话" VARCHAR(30),
    "事故类型" VARCHAR(20),
    "事故原因" VARCHAR(200),
    "责任认定" VARCHAR(40),
    "保险公司" VARCHAR(100),
    "保单号"   VARCHAR(40),
    "损失金额" DECIMAL(18,2) CHECK (typeof("损失金额") IN ('integer', 'null')),
    "赔付金额" DECIMAL(18,2) CHECK (typeof("赔付金额") IN ('integer', 'null')),
    "经办人"   VARCHAR(20),
    "登记时间" DATETIME,
    "备注"     VARCHAR(200)
);
CREATE INDEX accident_registration_no ON accident_registration ("事故编号");

---------------------------------------------------------------------------------------------------
-- Stock document numbers
---------------------------------------------------------------------------------------------------

-- The last number issued per stock document kind ('in', 'out'). A number is read and advanced in the
-- unit of work that stores its document, so two saves never share a number and a rolled-back save
-- gives its number back.
CREATE TABLE stock_doc_sequence (
    "kind"    VARCHAR(10) NOT NULL PRIMARY KEY,
    "last_no" VARCHAR(20) NOT NULL
);

---------------------------------------------------------------------------------------------------
-- Identity of the file: this program's application id and the schema version (a restore refuses a
-- file of another program or of a newer schema). Raise user_version with db::kSchemaVersion.
---------------------------------------------------------------------------------------------------
PRAGMA application_id = 1296321329;
PRAGMA user_version = 1;
