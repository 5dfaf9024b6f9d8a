-- What must hold between the records, whatever window wrote them. Each rule is a query that returns
-- the rows breaking it, so a sound database answers every query with no row. The scenario runner checks
-- them all at the end of every scenario and the tests check the demo data; a window that could break one
-- refuses first and says why.
--
-- A rule starts with a line "-- rule: <name>", then lines of comment saying what it means, then one query
-- ending in ";". Amounts are the stored integers of 10^-4 units (see schema.sql). A line "-- 说明: " says
-- the rule to the user (a restore that finds it broken), "-- 金额: " and "-- 数量: " name the columns
-- of its rows he reads as money and as quantities.

---------------------------------------------------------------------------------------------------
-- Tables, bills and their lines
---------------------------------------------------------------------------------------------------

-- rule: bill-line-on-a-table
-- Every line of an open bill is on an existing table.
-- 说明: 未结帐的消费明细都在现有的餐台上。
SELECT "id", "餐台编号" FROM bill_item
 WHERE "餐台编号" NOT IN (SELECT "餐台编号" FROM dining_table);

-- rule: bill-line-has-its-bill
-- Every line of an open bill belongs to the open bill of its table: a dish is never left on a table
-- without a bill, where the next guest would be charged for it.
-- 说明: 未结帐的消费明细都属于其餐台未结帐的帐单。
SELECT "id", "餐台编号", "消费项目" FROM bill_item i
 WHERE NOT EXISTS (SELECT 1 FROM bill b WHERE b."主单餐台" = i."餐台编号");

-- rule: bill-line-in-its-bill-group
-- A line is settled with its bill's group: its group column is its bill's.
-- 说明: 消费明细的结帐组与其帐单的结帐组一致。
SELECT i."id", i."餐台编号", i."餐台类型", b."餐台类型" FROM bill_item i JOIN bill b ON b."主单餐台" = i."餐台编号"
 WHERE coalesce(nullif(i."餐台类型", ''), i."餐台编号") <> coalesce(nullif(b."餐台类型", ''), b."主单餐台");

-- rule: bill-on-an-occupied-table
-- An open bill is on an existing table, and that table is occupied.
-- 说明: 未结帐的帐单都在现有且占用的餐台上。
SELECT b."主单餐台", t."餐台状态" FROM bill b LEFT JOIN dining_table t ON t."餐台编号" = b."主单餐台"
 WHERE t."餐台编号" IS NULL OR t."餐台状态" IS NOT '占用';

-- rule: occupied-table-has-a-bill
-- An occupied table has its open bill.
-- 说明: 占用的餐台都有未结帐的帐单。
SELECT "餐台编号" FROM dining_table
 WHERE "餐台状态" = '占用' AND "餐台编号" NOT IN (SELECT "主单餐台" FROM bill);

-- rule: bill-group-head-open
-- The head of a bill's group is an open bill itself.
-- 说明: 帐单结帐组的主单本身是未结帐的帐单。
SELECT "主单餐台", "餐台类型" FROM bill
 WHERE nullif("餐台类型", '') IS NOT NULL AND "餐台类型" NOT IN (SELECT "主单餐台" FROM bill);

-- rule: table-service-on-a-table
-- A waiter's table service is on an existing table.
-- 说明: 服务员的餐台服务都在现有的餐台上。
SELECT "id", "餐台编号" FROM table_service
 WHERE "餐台编号" NOT IN (SELECT "餐台编号" FROM dining_table);

-- rule: booking-on-a-table
-- A booking is for an existing table.
-- 说明: 预定都是现有餐台的预定。
SELECT "预定自编号", "spbh" FROM reservation
 WHERE "spbh" NOT IN (SELECT "餐台编号" FROM dining_table);

-- rule: table-room-type-exists
-- A table's room type is one of the room types.
-- 说明: 餐台的餐厅类型都在餐厅类型设置中。
SELECT "餐台编号", "包厢类型" FROM dining_table
 WHERE nullif("包厢类型", '') IS NOT NULL AND "包厢类型" NOT IN (SELECT "餐厅类型" FROM room_type);

-- rule: item-category-exists
-- A consumption item's category is one of the item categories.
-- 说明: 消费项目的类别都在消费项目类别设置中。
SELECT "xmbm", "xmlb" FROM consumption_item
 WHERE nullif("xmlb", '') IS NOT NULL AND "xmlb" NOT IN (SELECT "消费项目类别编号" FROM item_category);

-- rule: waiter-grade-exists
-- A waiter's grade, and a commission rate's grade, is one of the waiter grades.
-- 说明: 服务员和提成单价的服务等级都在服务员等级中。
SELECT '员工' AS 类别, "员工编号", "服务等级" FROM waiter
 WHERE nullif("服务等级", '') IS NOT NULL AND "服务等级" NOT IN (SELECT "服务员等级" FROM waiter_grade)
UNION ALL
SELECT '提成', "项目名称", "服务等级" FROM commission_rate
 WHERE "服务等级" NOT IN (SELECT "服务员等级" FROM waiter_grade);

---------------------------------------------------------------------------------------------------
-- Check-outs
---------------------------------------------------------------------------------------------------

-- rule: checkout-has-its-lines
-- A check-out settles at least one line, or at least a table fee: no check-out of a free table.
-- 说明: 每张结帐单至少结了一条消费明细或包厢费。
-- 金额: 应收金额
SELECT c."单号", c."应收金额" FROM checkout c
 WHERE NOT EXISTS (SELECT 1 FROM bill_history h WHERE h."单号" = c."单号")
   AND coalesce(c."应收金额", 0) = 0;

---------------------------------------------------------------------------------------------------
-- Member cards
---------------------------------------------------------------------------------------------------

-- rule: card-records-of-a-card
-- Every card log line, points line, member purchase, bill payment by card and points redemption is of an
-- existing card.
-- 说明: 会员卡的日志、积分记录、会员消费、会员结帐和积分兑换都属于现有的会员卡。
SELECT '卡日志' AS 类别, "id", "会员卡号" FROM card_operation_log
 WHERE "会员卡号" NOT IN (SELECT "会员卡号" FROM member_card)
UNION ALL
SELECT '会员消费', "id", "bianhao" FROM member_consumption
 WHERE "bianhao" NOT IN (SELECT "会员卡号" FROM member_card)
UNION ALL
SELECT '会员结账', "单号", "会员卡号" FROM member_payment
 WHERE "会员卡号" NOT IN (SELECT "会员卡号" FROM member_card)
UNION ALL
SELECT '积分兑换', "id", "bianhao" FROM points_redemption
 WHERE "bianhao" NOT IN (SELECT "会员卡号" FROM member_card)
UNION ALL
SELECT '积分记录', "id", "会员卡号" FROM card_points_log
 WHERE "会员卡号" NOT IN (SELECT "会员卡号" FROM member_card);

-- rule: card-codes-exist
-- A card's state, type and level are rows of their code tables.
-- 说明: 会员卡的卡状态、卡类型和会员卡级别都在其设置中。
SELECT "会员卡号", '卡状态' AS 类别, "卡状态" FROM member_card
 WHERE nullif("卡状态", '') IS NOT NULL AND "卡状态" NOT IN (SELECT "卡状态" FROM card_state)
UNION ALL
SELECT "会员卡号", '卡类型', "卡类型" FROM member_card
 WHERE nullif("卡类型", '') IS NOT NULL AND "卡类型" NOT IN (SELECT "卡类型" FROM card_type)
UNION ALL
SELECT "会员卡号", '会员卡级别', "会员卡级别" FROM member_card
 WHERE nullif("会员卡级别", '') IS NOT NULL AND "会员卡级别" NOT IN (SELECT "编号" FROM card_level);

-- rule: card-states-the-program-writes
-- The states the card windows write are rows of the state list, so no card is ever put in a state the
-- list lacks.
-- 说明: 程序写入的卡状态都在卡状态设置中。
SELECT s."卡状态" FROM (SELECT '启用' AS "卡状态" UNION ALL SELECT '挂失' UNION ALL SELECT '禁用'
                        UNION ALL SELECT '退卡') s
 WHERE s."卡状态" NOT IN (SELECT "卡状态" FROM card_state);

-- rule: card-balance-equals-its-records
-- A card's balance is its deposits less its withdrawals, plus its rebates, less what it paid: the member
-- payments of bills, the member purchases paid from the card and the sales point's lines paid from it. A
-- data clearing leaves what the records it deleted added up to as one line "结转" (carried forward, signed).
-- 说明: 会员卡余额等于其充值减取款，加返点，减会员卡付款的合计。
-- 金额: 卡余额, 记录合计
SELECT c."会员卡号", c."卡余额", r.记录合计 FROM member_card c JOIN (
       SELECT m."会员卡号",
              coalesce((SELECT sum(CASE l."状态类型" WHEN '充值' THEN l."操作金额" WHEN '返点' THEN l."操作金额"
                                                      WHEN '结转' THEN l."操作金额"
                                                      WHEN '取款' THEN -l."操作金额" ELSE 0 END)
                          FROM card_operation_log l WHERE l."会员卡号" = m."会员卡号"), 0)
            - coalesce((SELECT sum(p."折后金额") FROM member_payment p WHERE p."会员卡号" = m."会员卡号"), 0)
            - coalesce((SELECT sum(h."jine") FROM member_consumption h
                         WHERE h."bianhao" = m."会员卡号" AND h."付款方式" = '会员卡'), 0)
            - coalesce((SELECT sum(s."jine") FROM member_consumption_line s
                         WHERE s."b_1" = m."会员卡号" AND s."付款方式" = '会员卡'), 0) AS 记录合计
         FROM member_card m) r ON r."会员卡号" = c."会员卡号"
 WHERE coalesce(c."卡余额", 0) <> r.记录合计;

-- rule: card-points-equal-their-lines
-- A card's points are the sum of its points lines: earned by purchases and payments, referral awards, the
-- points it was issued with, less those redeemed.
-- 说明: 会员卡积分等于其积分记录的合计。
-- 数量: 卡积分, 记录合计
SELECT c."会员卡号", c."卡积分", r.记录合计 FROM member_card c JOIN (
       SELECT m."会员卡号",
              coalesce((SELECT sum(g."积分") FROM card_points_log g WHERE g."会员卡号" = m."会员卡号"), 0) AS 记录合计
         FROM member_card m) r ON r."会员卡号" = c."会员卡号"
 WHERE coalesce(c."卡积分", 0) <> r.记录合计;

-- rule: purchase-line-has-its-purchase
-- Every line of a goods purchase has its purchase: a member purchase's header, or for the sales point
-- the sale's first line.
-- 说明: 商品消费明细都有其消费单。
SELECT "id", "id_2" FROM member_consumption_line
 WHERE "id_2" NOT IN (SELECT "id" FROM member_consumption)
   AND "id_2" NOT IN (SELECT "id" FROM member_consumption_line);

---------------------------------------------------------------------------------------------------
-- Goods and stock
---------------------------------------------------------------------------------------------------

-- rule: goods-codes-exist
-- A goods item's category and unit are rows of their code tables.
-- 说明: 商品的类别和单位都在其设置中。
SELECT "商品编号", '商品类别' AS 类别, "商品类别" FROM goods
 WHERE nullif("商品类别", '') IS NOT NULL AND "商品类别" NOT IN (SELECT "分类名称" FROM goods_category)
UNION ALL
SELECT "商品编号", '商品单位', "商品单位" FROM goods
 WHERE nullif("商品单位", '') IS NOT NULL AND "商品单位" NOT IN (SELECT "产品单位名称" FROM goods_unit);

-- rule: stock-movement-of-goods
-- Every goods-in and goods-out document is of an existing goods item.
-- 说明: 进货和出库单都是现有商品的。
SELECT '进货' AS 类别, "进货编号", "商品编号" FROM stock_in WHERE "商品编号" NOT IN (SELECT "商品编号" FROM goods)
UNION ALL
SELECT '出库', "出库编号", "商品编号" FROM stock_out WHERE "商品编号" NOT IN (SELECT "商品编号" FROM goods);

-- rule: stock-equals-movements
-- A goods item's stock is its goods-in less its goods-out, less the quantities of its member purchases
-- (the sales point's lines are goods-out documents of their own and count there). A data clearing leaves
-- what it deleted as one carried-forward goods-in and goods-out document per goods item.
-- 说明: 商品库存数量等于其进货、出库和消费数量的合计。
-- 数量: 商品数量, 出入库合计
SELECT g."商品编号", g."商品数量",
       coalesce((SELECT sum("商品数量") FROM stock_in i WHERE i."商品编号" = g."商品编号"), 0)
     - coalesce((SELECT sum("商品数量") FROM stock_out o WHERE o."商品编号" = g."商品编号"), 0)
     - coalesce((SELECT sum("shu") FROM member_consumption_line l
                  WHERE l."bianhao" = g."商品编号" AND l."id_2" IN (SELECT "id" FROM member_consumption)), 0) AS 出入库合计
  FROM goods g
 WHERE coalesce(g."商品数量", 0) <> 出入库合计;

---------------------------------------------------------------------------------------------------
-- Cash on hand
---------------------------------------------------------------------------------------------------

-- rule: shift-holds-the-operators-cash
-- A shift hand-over records the outgoing operator's cash on hand as his cash movements give it (what his
-- check-outs took in cash, what was handed out to him, less what he handed in, less what he handed over,
-- plus what was handed over to him with its deposit, and a data clearing's carried-forward rows), and keeps
-- that less the amount it handed over (its 交班后在手款). Counted from his previous hand-over the records
-- hold: each one's cash is what the one before kept plus the movements between. A hand-over in the same
-- second as a check-out or hand-in of his is passed over, the records not telling which came first; the
-- next is counted from the one before it.
-- 说明: 交班记录的在手款等于上次交班后在手款加其后的现金收款、下放、接班金额减上缴，交班后在手款等于在手款减交班金额。
-- 金额: 在手款, 应为, 交班金额, 交班后在手款
WITH hs AS (
  SELECT s.id, s.operator_id, s.handover_time, s.cash_on_hand, s.handover_amount, s.cash_after
    FROM shift s WHERE {hand_over_stands_alone}),
st AS (
  SELECT hs.*, lag(handover_time) OVER w AS p_at, lag(id) OVER w AS p_id,
         lag(coalesce(cash_after, coalesce(cash_on_hand, 0) - coalesce(handover_amount, 0))) OVER w AS p_kept
    FROM hs WINDOW w AS (PARTITION BY operator_id ORDER BY handover_time, id)),
ex AS (
  SELECT st.*, st.p_kept + {cash_moved_in_stretch} AS expected FROM st WHERE st.p_at IS NOT NULL)
SELECT id, operator_id, handover_time, cash_on_hand AS 在手款, expected AS 应为, handover_amount AS 交班金额,
       cash_after AS 交班后在手款
  FROM ex WHERE coalesce(cash_on_hand, 0) <> expected
UNION ALL
SELECT id, operator_id, handover_time, cash_on_hand, coalesce(cash_on_hand, 0) - coalesce(handover_amount, 0),
       handover_amount, cash_after
  FROM shift WHERE cash_after IS NOT coalesce(cash_on_hand, 0) - coalesce(handover_amount, 0);

---------------------------------------------------------------------------------------------------
-- Users
---------------------------------------------------------------------------------------------------

-- rule: rights-of-a-user
-- Every menu right and extra right is of an existing user.
-- 说明: 菜单权限和附加权限都属于现有的用户。
SELECT '菜单权限' AS 类别, "id", "u_id" FROM user_right WHERE "u_id" NOT IN (SELECT "u_id" FROM app_user)
UNION ALL
SELECT '附加权限', "right_no", "u_id" FROM user_extra_right WHERE "u_id" NOT IN (SELECT "u_id" FROM app_user);
