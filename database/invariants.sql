-- What must hold between the records, whatever window wrote them. Each rule is a query that returns
-- the rows breaking it, so a sound database answers every query with no row.
--
-- A rule starts with a line "-- rule: <name>", then lines of comment saying what it means, then one query
-- ending in ";". Amounts are the stored integers of 10^-4 units (see schema.sql).

---------------------------------------------------------------------------------------------------
-- Member cards
---------------------------------------------------------------------------------------------------

-- rule: card-balance-equals-its-records
-- A card's balance is its deposits less its withdrawals, plus its rebates, less what it paid: the member
-- payments of bills, the member purchases paid from the card and the sales point's lines paid from it.
SELECT c."会员卡号", c."卡余额", r.recorded FROM member_card c JOIN (
       SELECT m."会员卡号",
              coalesce((SELECT sum(CASE l."状态类型" WHEN '充值' THEN l."操作金额" WHEN '返点' THEN l."操作金额"
                                                      WHEN '取款' THEN -l."操作金额" ELSE 0 END)
                          FROM card_operation_log l WHERE l."会员卡号" = m."会员卡号"), 0)
            - coalesce((SELECT sum(p."折后金额") FROM member_payment p WHERE p."会员卡号" = m."会员卡号"), 0)
            - coalesce((SELECT sum(h."jine") FROM member_consumption h
                         WHERE h."bianhao" = m."会员卡号" AND h."付款方式" = '会员卡'), 0)
            - coalesce((SELECT sum(s."jine") FROM member_consumption_line s
                         WHERE s."b_1" = m."会员卡号" AND s."付款方式" = '会员卡'), 0) AS recorded
         FROM member_card m) r ON r."会员卡号" = c."会员卡号"
 WHERE coalesce(c."卡余额", 0) <> r.recorded;

-- rule: card-points-equal-their-lines
-- A card's points are the sum of its points lines: earned by purchases and payments, referral awards, the
-- points it was issued with, less those redeemed.
SELECT c."会员卡号", c."卡积分", r.recorded FROM member_card c JOIN (
       SELECT m."会员卡号",
              coalesce((SELECT sum(g."积分") FROM card_points_log g WHERE g."会员卡号" = m."会员卡号"), 0) AS recorded
         FROM member_card m) r ON r."会员卡号" = c."会员卡号"
 WHERE coalesce(c."卡积分", 0) <> r.recorded;
