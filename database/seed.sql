-- Built-in rows every installation starts with.
-- Decimal columns hold integers of 10^-4 units: 1.00 is written 10000, 0.90 is 9000.

-- The five built-in consumption-item categories; services take a waiter's commission.
INSERT INTO item_category ("消费项目类别编号", "消费项目类别名称", "服务要求") VALUES
    ('01', '服务类', '需要服务生'),
    ('02', '商品类', NULL),
    ('03', '基础类', NULL),
    ('04', '套餐类', NULL),
    ('05', '套票类', NULL);

-- The built-in item.
INSERT INTO consumption_item ("xmbm", "xmlb", "xmmc", "xmjp", "单价", "库存管理")
    VALUES ('0001', '02', '洗浴用品', 'XYYP', 0, '否');

-- Card types (rate 1.00 = full price) and card states.
INSERT INTO card_type ("卡类型", "折扣率") VALUES
    ('储值卡', 10000),
    ('折扣卡', 9000);

INSERT INTO card_state ("卡状态") VALUES
    ('启用'), ('挂失'), ('禁用'), ('退卡'), ('停用');
-- The states the card windows write ("启用", "挂失", "禁用", "退卡") are built in: a card must never be
-- put in a state the list lacks. The state list refuses first and says why; these triggers are the last
-- word. They come with the rows they keep, not with the schema: a backup made before them still restores.
CREATE TRIGGER card_state_built_in_kept BEFORE DELETE ON card_state
    WHEN old."卡状态" IN ('启用', '挂失', '禁用', '退卡')
BEGIN
    SELECT RAISE(ABORT, '系统使用的卡状态不能删除或修改.');
END;
CREATE TRIGGER card_state_built_in_named BEFORE UPDATE OF "卡状态" ON card_state
    WHEN old."卡状态" IN ('启用', '挂失', '禁用', '退卡') AND new."卡状态" IS NOT old."卡状态"
BEGIN
    SELECT RAISE(ABORT, '系统使用的卡状态不能删除或修改.');
END;

-- Card numbers are eight characters long.
INSERT INTO card_setting ("卡号位数") VALUES ('8');

-- No special check-out needs a password until a manager asks for one; no password is set.
INSERT INTO password_rule ("挂帐", "退单", "赠单", "签单", "免费")
    VALUES ('不需要', '不需要', '不需要', '不需要', '不需要');
INSERT INTO operation_password ("挂帐密码", "退单密码", "赠单密码", "签单密码", "免费密码")
    VALUES (NULL, NULL, NULL, NULL, NULL);

-- Cancelling a bill is not limited in time; the board refreshes by hand; the first table-opening way.
INSERT INTO cancel_limit_setting ("退台时间") VALUES (0);
INSERT INTO refresh_setting ("刷新方式", "刷新秒数") VALUES ('手动', NULL);
INSERT INTO charge_way_setting ("开台方式") VALUES ('t');

-- Receipt header lines, receipts on, the A4 bill layout.
INSERT INTO print_setting ("id", "title_1", "title_2", "title_3", "title_4", "打印小票",
                           "结账单格式", "结账单标题1", "结账单标题2", "结账单标题3", "A4格式")
    VALUES (1, '欢迎光临', '', '', '谢谢惠顾，欢迎再次光临', 't',
            'dataw_a4', '结账单', '', '', '0');

-- Points for consumption: one point per 10.00 spent, no minimum; no referral award.
INSERT INTO points_setting ("switch_1", "amount_1", "switch_2", "amount_2", "amount_3", "basis")
    VALUES ('t', 0, 'f', 0, 100000, '消费');

-- Reminders: birthdays within 7 days, expiry within 30 days, balance below 50 yuan, stock below 10.
INSERT INTO reminder_setting ("switch_1", "threshold_1", "switch_2", "threshold_2", "switch_3",
                              "threshold_3", "switch_4", "switch_5", "threshold_5", "remind_text")
    VALUES ('t', 70000, 't', 300000, 't', 500000, 'f', 't', 100000, '');

-- The fixed users. "sys" sees every menu item and is hidden from the user lists; it has no password,
-- so it cannot log in until one is set. "admin" holds every right; its password is written, hashed,
-- from the installation setting when the database is created, and its rights rows follow the menu.
INSERT INTO app_user ("u_id", "u_name", "u_password", "mdbh", "qx", "u_yd")
    VALUES ('sys', '系统', NULL, NULL, '1', NULL),
           ('admin', '系统管理员', NULL, NULL, '1', NULL);
