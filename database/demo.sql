-- Demo data set for trying the program out: rooms and tables, items, waiters, members and goods, a few
-- occupied tables with open bills, one reserved table and one table out of use.
--
-- Money and other decimal columns are written as scaled integers of 10^-4 units: 12.50 yuan is written
-- 125000, a rate of 0.95 is 9500, 100 (percent) is 1000000. Times are relative to the moment the
-- database is made, so the board shows plausible elapsed times and due bookings.
--
-- That moment is read once: SQLite reads the clock anew for each statement, and numbers built from the time
-- in one statement (a purchase's header) must meet the same numbers built in the next (its lines) even when
-- a second or a day turns between the two.
CREATE TEMP TABLE demo_clock AS SELECT datetime('now', 'localtime') AS now;

-- Room types.
INSERT INTO room_type ("餐厅类型编号", "餐厅类型") VALUES
    ('01', '大厅'), ('02', '包厢'), ('03', '雅座');

-- Thirty tables: 14 in the hall (no fee), 10 private rooms (fee 100.00), 6 booths (fee 30.00).
INSERT INTO dining_table ("餐台编号", "包厢类型", "餐台状态", "餐台名称", "初始费用", "容纳人数", "餐台性质") VALUES
    ('A01', '大厅', '可供', '大厅1号', 0, 4, '不限'),
    ('A02', '大厅', '可供', '大厅2号', 0, 4, '不限'),
    ('A03', '大厅', '占用', '大厅3号', 0, 4, '不限'),
    ('A04', '大厅', '可供', '大厅4号', 0, 4, '不限'),
    ('A05', '大厅', '可供', '大厅5号', 0, 6, '不限'),
    ('A06', '大厅', '可供', '大厅6号', 0, 6, '不限'),
    ('A07', '大厅', '占用', '大厅7号', 0, 6, '不限'),
    ('A08', '大厅', '可供', '大厅8号', 0, 8, '不限'),
    ('A09', '大厅', '可供', '大厅9号', 0, 8, '不限'),
    ('A10', '大厅', '可供', '大厅10号', 0, 4, '不限'),
    ('A11', '大厅', '可供', '大厅11号', 0, 4, '不限'),
    ('A12', '大厅', '可供', '大厅12号', 0, 2, '不限'),
    ('A13', '大厅', '可供', '大厅13号', 0, 2, '不限'),
    ('A14', '大厅', '停用', '大厅14号', 0, 2, '不限'),
    ('B01', '包厢', '可供', '牡丹厅', 1000000, 10, '不限'),
    ('B02', '包厢', '占用', '芙蓉厅', 1000000, 10, '不限'),
    ('B03', '包厢', '可供', '玫瑰厅', 1000000, 10, '不限'),
    ('B04', '包厢', '可供', '兰花厅', 1000000, 12, '不限'),
    ('B05', '包厢', '可供', '荷花厅', 1000000, 12, '不限'),
    ('B06', '包厢', '可供', '梅花厅', 1000000, 12, '不限'),
    ('B07', '包厢', '可供', '菊花厅', 1000000, 14, '不限'),
    ('B08', '包厢', '可供', '桂花厅', 1000000, 14, '不限'),
    ('B09', '包厢', '可供', '百合厅', 1000000, 16, '不限'),
    ('B10', '包厢', '可供', '水仙厅', 1000000, 20, '不限'),
    ('C01', '雅座', '可供', '雅座1号', 300000, 6, '不限'),
    ('C02', '雅座', '预定', '雅座2号', 300000, 6, '不限'),
    ('C03', '雅座', '可供', '雅座3号', 300000, 6, '不限'),
    ('C04', '雅座', '可供', '雅座4号', 300000, 6, '不限'),
    ('C05', '雅座', '可供', '雅座5号', 300000, 8, '不限'),
    ('C06', '雅座', '可供', '雅座6号', 300000, 8, '不限');

-- Consumption items of every category (the built-in "洗浴用品" comes with the seed).
-- Timed services are charged per started hour of 60.00.
INSERT INTO consumption_item ("xmbm", "xmlb", "xmmc", "xmjp", "单价", "库存管理",
                              "计时分钟", "计时单价", "参考分钟", "计费方式") VALUES
    ('1001', '01', '足底按摩', 'ZDAM', 600000, '否', 60, 60, 60, '2'),
    ('1002', '01', '中式按摩', 'ZSAM', 800000, '否', 60, 80, 60, '2'),
    ('1003', '01', '茶艺服务', 'CYFW', 300000, '否', NULL, NULL, NULL, NULL),
    ('2001', '02', '青岛啤酒', 'QDPJ', 80000, '是', NULL, NULL, NULL, NULL),
    ('2002', '02', '可口可乐', 'KKKL', 50000, '是', NULL, NULL, NULL, NULL),
    ('2003', '02', '矿泉水', 'KQS', 30000, '是', NULL, NULL, NULL, NULL),
    ('2004', '02', '中华香烟', 'ZHXY', 450000, '是', NULL, NULL, NULL, NULL),
    ('2005', '02', '长城干红', 'CCGH', 880000, '是', NULL, NULL, NULL, NULL),
    ('3001', '03', '米饭', 'MF', 20000, '否', NULL, NULL, NULL, NULL),
    ('3002', '03', '宫保鸡丁', 'GBJD', 280000, '否', NULL, NULL, NULL, NULL),
    ('3003', '03', '鱼香肉丝', 'YXRS', 220000, '否', NULL, NULL, NULL, NULL),
    ('3004', '03', '清蒸鲈鱼', 'QZLY', 680000, '否', NULL, NULL, NULL, NULL),
    ('3005', '03', '麻婆豆腐', 'MPDF', 160000, '否', NULL, NULL, NULL, NULL),
    ('3006', '03', '西湖牛肉羹', 'XHNRG', 260000, '否', NULL, NULL, NULL, NULL),
    ('3007', '03', '干煸四季豆', 'GBSJD', 180000, '否', NULL, NULL, NULL, NULL),
    ('4001', '04', '商务套餐', 'SWTC', 880000, '否', NULL, NULL, NULL, NULL),
    ('4002', '04', '家庭套餐', 'JTTC', 1680000, '否', NULL, NULL, NULL, NULL),
    ('5001', '05', '自助餐券', 'ZZCQ', 580000, '否', NULL, NULL, NULL, NULL),
    ('5002', '05', '下午茶券', 'XWCQ', 380000, '否', NULL, NULL, NULL, NULL);

-- Waiter grades, waiters, their service state and commissions (whole yuan per unit).
INSERT INTO waiter_grade ("等级编号", "服务员等级") VALUES
    ('01', '初级'), ('02', '中级'), ('03', '高级');

INSERT INTO waiter ("员工编号", "姓名", "服务等级", "简音") VALUES
    ('001', '张伟', '高级', 'ZW'),
    ('002', '李娜', '中级', 'LN'),
    ('003', '王芳', '中级', 'WF'),
    ('004', '刘洋', '初级', 'LY'),
    ('005', '陈静', '初级', 'CJ'),
    ('006', '杨帆', '高级', 'YF');

INSERT INTO attendant_status ("ygbh", "xy_fwszt_fwszd", "xy_fwszt_dd") VALUES
    ('001', '下钟', NULL),
    ('002', '上钟', datetime((SELECT now FROM demo_clock), '+30 minutes')),
    ('003', '下钟', NULL),
    ('004', '下钟', NULL),
    ('005', '下钟', NULL),
    ('006', '下钟', NULL);

INSERT INTO commission_rate ("项目名称", "服务等级", "提成单价") VALUES
    ('足底按摩', '初级', 10), ('足底按摩', '中级', 12), ('足底按摩', '高级', 15),
    ('中式按摩', '初级', 12), ('中式按摩', '中级', 15), ('中式按摩', '高级', 18);

-- Charge-account units.
INSERT INTO credit_unit ("挂帐单位", "责任人") VALUES
    ('市旅游局', '王主任'),
    ('华信贸易公司', '李经理'),
    ('东方建筑公司', '陈总');

-- Open bills: hall tables A03 and A07 and private room B02 (with its room fee and a timed service).
INSERT INTO bill ("主单餐台", "餐台类型", "包厢类型", "初始消费", "宾客人数", "服务员", "备注", "开台时间", "操作员") VALUES
    ('A03', 'A03', '大厅', 0, 3, '张伟', '', datetime((SELECT now FROM demo_clock), '-45 minutes'), 'admin'),
    ('A07', 'A07', '大厅', 0, 2, '王芳', '', datetime((SELECT now FROM demo_clock), '-20 minutes'), 'admin'),
    ('B02', 'B02', '包厢', 1000000, 8, '李娜', '公司聚餐', datetime((SELECT now FROM demo_clock), '-90 minutes'), 'admin');

INSERT INTO table_service ("服务员", "餐台编号", "开始时间", "结束时间") VALUES
    ('张伟', 'A03', datetime((SELECT now FROM demo_clock), '-45 minutes'), NULL),
    ('王芳', 'A07', datetime((SELECT now FROM demo_clock), '-20 minutes'), NULL),
    ('李娜', 'B02', datetime((SELECT now FROM demo_clock), '-90 minutes'), NULL);

INSERT INTO bill_item ("餐台编号", "项目类别", "消费项目", "项目编码", "单价", "数量", "总金", "主单餐台",
                       "消费开始时间", "消费结束时间", "操作员", "服务员", "餐台类型", "包厢类型") VALUES
    ('A03', '03', '宫保鸡丁', '3002', 280000, 1, 280000, 'A03',
     datetime((SELECT now FROM demo_clock), '-40 minutes'), NULL, 'admin', 'admin', 'A03', '大厅'),
    ('A03', '02', '青岛啤酒', '2001', 80000, 4, 320000, 'A03',
     datetime((SELECT now FROM demo_clock), '-40 minutes'), NULL, 'admin', 'admin', 'A03', '大厅'),
    ('A03', '03', '米饭', '3001', 20000, 3, 60000, 'A03',
     datetime((SELECT now FROM demo_clock), '-35 minutes'), NULL, 'admin', 'admin', 'A03', '大厅'),
    ('A07', '03', '麻婆豆腐', '3005', 160000, 1, 160000, 'A07',
     datetime((SELECT now FROM demo_clock), '-15 minutes'), NULL, 'admin', 'admin', 'A07', '大厅'),
    ('A07', '02', '可口可乐', '2002', 50000, 2, 100000, 'A07',
     datetime((SELECT now FROM demo_clock), '-15 minutes'), NULL, 'admin', 'admin', 'A07', '大厅'),
    ('B02', NULL, '包厢费', NULL, 1000000, 1, 1000000, 'B02',
     datetime((SELECT now FROM demo_clock), '-90 minutes'), NULL, 'admin', NULL, 'B02', '包厢'),
    ('B02', '03', '清蒸鲈鱼', '3004', 680000, 1, 680000, 'B02',
     datetime((SELECT now FROM demo_clock), '-80 minutes'), NULL, 'admin', 'admin', 'B02', '包厢'),
    ('B02', '04', '商务套餐', '4001', 880000, 2, 1760000, 'B02',
     datetime((SELECT now FROM demo_clock), '-80 minutes'), NULL, 'admin', 'admin', 'B02', '包厢'),
    ('B02', '01', '足底按摩', '1001', 600000, 1, 600000, 'B02',
     datetime((SELECT now FROM demo_clock), '-30 minutes'), datetime((SELECT now FROM demo_clock), '+30 minutes'), 'admin', '002', 'B02', '包厢');

-- A booking for booth C02 this evening.
INSERT INTO reservation ("bkxm", "联系方式", "预定规格", "spbh", "开始时间", "结束时间", "备注", "标志") VALUES
    ('周先生', '13800000000', '雅座', 'C02',
     datetime((SELECT now FROM demo_clock), '+2 hours'), datetime((SELECT now FROM demo_clock), '+4 hours'), '生日宴', '是');

-- Yesterday's check-outs, for the reports, stored as the check-out window stores them: 实收金额 is the
-- guest's payment (宾客支付) and 找零 the change handed back, so the desk kept 实收金额 - 找零 (a cash bill
-- of 84.00 paid with 100.00); an on-account bill takes the amount due as paid, with no change.
INSERT INTO checkout ("单号", "应收金额", "实收金额", "宾客支付", "找零", "操作员", "结账时间", "备注",
                      "结账方式", "开台时间", "餐台编号", "挂帐单位") VALUES
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00001', 840000, 1000000, 1000000, 160000, 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-2 hours'), '', '现金',
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'A01', NULL),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00002', 2440000, 2440000, 2440000, 0, 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-1 hours'), '', '挂帐',
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'B01', '华信贸易公司');

INSERT INTO bill_history ("单号", "餐台编号", "消费项目", "单价", "数量", "总金", "消费开始时间", "操作员",
                          "结账时间", "结账操作员", "结账方式", "主单餐台", "餐台类型", "包厢类型") VALUES
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00001', 'A01', '鱼香肉丝', 220000, 1, 220000,
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-2 hours'), 'admin', '现金', 'A01', 'A01', '大厅'),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00001', 'A01', '清蒸鲈鱼', 680000, 1, 680000,
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-2 hours'), 'admin', '现金', 'A01', 'A01', '大厅'),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00001', 'A01', '米饭', 20000, 3, 60000,
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-2 hours'), 'admin', '现金', 'A01', 'A01', '大厅'),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00002', 'B01', '包厢费', 1000000, 1, 1000000,
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-1 hours'), 'admin', '挂帐', 'B01', 'B01', '包厢'),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-1 day'), 3) || '00002', 'B01', '家庭套餐', 1680000, 1, 1680000,
     datetime((SELECT now FROM demo_clock), '-1 day', '-3 hours'), 'admin',
     datetime((SELECT now FROM demo_clock), '-1 day', '-1 hours'), 'admin', '挂帐', 'B01', 'B01', '包厢');

-- Card levels (discount percentage in member consumption).
INSERT INTO card_level ("编号", "会员卡级别", "折扣") VALUES
    ('01', '普通会员', 1000000),
    ('02', '银卡会员', 950000),
    ('03', '金卡会员', 900000);

-- Members. The demo cards carry an empty card password (an empty entry matches it); set real ones
-- with the card password change. One birthday is due in three days, one card expires in ten days
-- with a low balance, one card is reported lost. Balances and points are what the cards' records give:
-- 张三 paid yesterday's purchase (131.10, 13 points) from his first deposit of 631.10.
INSERT INTO member_card ("会员卡号", "会员姓名", "卡类型", "卡状态", "推荐人", "卡余额", "卡积分", "累计消费金额",
                         "会员照片", "会员卡级别", "会员生日", "卡密码", "到期日期", "限期使用", "使用次数", "限次使用",
                         "性别", "身份证号", "联系电话", "联系地址", "工作单位", "发卡日期", "备注") VALUES
    ('10000001', '张三', '储值卡', '启用', NULL, 5000000, 1130000, 12000000, NULL, '02',
     '1985-' || strftime('%m-%d', (SELECT now FROM demo_clock), '+3 days'), '', NULL, 'f', 0, 'f',
     '男', NULL, '13900000001', '城东路1号', NULL, datetime((SELECT now FROM demo_clock), '-60 days'), NULL),
    ('10000002', '李四', '折扣卡', '启用', '10000001', 0, 300000, 3000000, NULL, '01',
     '1990-06-15', '', NULL, 'f', 10, 't',
     '女', NULL, '13900000002', '城西路2号', NULL, datetime((SELECT now FROM demo_clock), '-30 days'), NULL),
    ('10000003', '王五', '储值卡', '启用', NULL, 300000, 500000, 8000000, NULL, '03',
     '1978-11-02', '', date((SELECT now FROM demo_clock), '+10 days'), 't', 0, 'f',
     '男', NULL, '13900000003', '城南路3号', NULL, datetime((SELECT now FROM demo_clock), '-355 days'), NULL),
    ('10000004', '赵六', '储值卡', '挂失', NULL, 2000000, 0, 500000, NULL, '01',
     '1995-02-20', '', NULL, 'f', 0, 'f',
     '女', NULL, '13900000004', '城北路4号', NULL, datetime((SELECT now FROM demo_clock), '-10 days'), NULL);

INSERT INTO card_operation_log ("会员卡号", "状态类型", "操作金额", "操作时间", "操作员") VALUES
    ('10000001', '充值', 6311000, datetime((SELECT now FROM demo_clock), '-60 days'), 'admin'),
    ('10000003', '充值', 300000, datetime((SELECT now FROM demo_clock), '-40 days'), 'admin'),
    ('10000004', '充值', 2000000, datetime((SELECT now FROM demo_clock), '-10 days'), 'admin'),
    ('10000004', '挂失', NULL, datetime((SELECT now FROM demo_clock), '-2 days'), 'admin');

-- The points each card was issued with, and those yesterday's purchase earned (one per 10.00).
INSERT INTO card_points_log ("会员卡号", "来源", "积分", "单号", "操作时间", "操作员") VALUES
    ('10000001', '发卡', 1000000, '10000001', datetime((SELECT now FROM demo_clock), '-60 days'), 'admin'),
    ('10000002', '发卡', 300000, '10000002', datetime((SELECT now FROM demo_clock), '-30 days'), 'admin'),
    ('10000003', '发卡', 500000, '10000003', datetime((SELECT now FROM demo_clock), '-355 days'), 'admin'),
    ('10000001', '消费', 130000, substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day'), 3) || '10',
     date((SELECT now FROM demo_clock), '-1 day') || ' 00:00:00', 'admin');

-- Goods categories, units, discount rates and suppliers.
INSERT INTO goods_category ("编号", "分类名称") VALUES
    ('01', '酒水'), ('02', '饮料'), ('03', '香烟'), ('04', '日用品');

INSERT INTO goods_unit ("产品单位编号", "产品单位名称") VALUES
    ('01', '瓶'), ('02', '听'), ('03', '包'), ('04', '个'), ('05', '箱');

INSERT INTO goods_discount ("商品折扣编号", "商品折扣率") VALUES
    ('01', '0.95'), ('02', '0.9'), ('03', '0.85');

INSERT INTO supplier ("bm", "供货商名称", "联系人", "联系电话", "传真", "地址", "邮编", "开户银行", "银行帐号", "备注") VALUES
    ('S001', '青岛啤酒经销公司', '孙经理', '0532-80000001', NULL, '市北区啤酒街1号', '266000', NULL, NULL, NULL),
    ('S002', '宏发饮料批发部', '周老板', '0532-80000002', NULL, '城阳区商贸城8号', '266100', NULL, NULL, NULL),
    ('S003', '烟草专卖供应站', '吴站长', '0532-80000003', NULL, '市南区中山路20号', '266001', NULL, NULL, NULL);

-- Goods with stock on hand; orange juice runs low for the stock reminder.
INSERT INTO goods ("商品编号", "商品名称", "商品类别", "商品单位", "商品条码", "进货价格", "预售价", "商品数量", "折扣") VALUES
    ('G001', '青岛啤酒', '酒水', '瓶', '6901035603812', 50000, 80000, 1200000, 10000),
    ('G002', '可口可乐', '饮料', '听', '6902943110607', 25000, 50000, 2000000, 10000),
    ('G003', '矿泉水', '饮料', '瓶', '6905252300035', 12000, 30000, 3000000, 10000),
    ('G004', '中华香烟', '香烟', '包', '6901028800013', 380000, 450000, 500000, 10000),
    ('G005', '洗浴用品', '日用品', '个', '6920000000050', 60000, 100000, 800000, 10000),
    ('G006', '长城干红', '酒水', '瓶', '6902780000123', 450000, 880000, 240000, 9500),
    ('G007', '橙汁', '饮料', '瓶', '6934561000015', 40000, 80000, 60000, 10000);

-- The opening stock, taken in a month ago: with today's goods-in, less the goods-out and the member
-- purchases below, it comes to the stock on hand above.
INSERT INTO stock_in ("进货编号", "入库时间", "商品编号", "商品名称", "商品类别", "商品单位", "商品数量", "进货价格", "进货金额") VALUES
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '001', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G001', '青岛啤酒', '酒水', '瓶', 1020000, 50000, 5100000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '002', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G002', '可口可乐', '饮料', '听', 2030000, 25000, 5075000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '003', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G003', '矿泉水', '饮料', '瓶', 2520000, 12000, 3024000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '004', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G004', '中华香烟', '香烟', '包', 520000, 380000, 19760000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '005', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G005', '洗浴用品', '日用品', '个', 800000, 60000, 4800000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '006', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G006', '长城干红', '酒水', '瓶', 240000, 450000, 10800000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock), '-30 days'), 3) || '007', date((SELECT now FROM demo_clock), '-30 days') || ' 09:00:00',
     'G007', '橙汁', '饮料', '瓶', 60000, 40000, 240000);

-- Today's goods-in.
INSERT INTO stock_in ("进货编号", "入库时间", "商品编号", "商品名称", "商品类别", "商品单位", "商品数量", "进货价格", "进货金额") VALUES
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock)), 3) || '001', date((SELECT now FROM demo_clock)) || ' 00:00:00',
     'G001', '青岛啤酒', '酒水', '瓶', 240000, 50000, 1200000),
    (substr(strftime('%Y%m%d', (SELECT now FROM demo_clock)), 3) || '002', date((SELECT now FROM demo_clock)) || ' 00:00:00',
     'G003', '矿泉水', '饮料', '瓶', 480000, 12000, 576000);

-- Redemption goods and the points one unit costs.
INSERT INTO redemption_goods ("id", "bianhao", "name", "商品数量") VALUES
    ('26010100000001', 'D001', '保温杯', 200000),
    ('26010100000002', 'D002', '雨伞', 150000);
UPDATE goods_points SET "兑换积分" = 2000000 WHERE "id" = '26010100000001';
UPDATE goods_points SET "兑换积分" = 1000000 WHERE "id" = '26010100000002';

-- Yesterday's goods sales: a member purchase with the silver card's 95 %, paid from the card, and a
-- walk-in sale at the sales point (discount factor 1), paid in cash.
INSERT INTO member_consumption ("id", "bianhao", "name", "riqi", "io", "jine", "zk", "zk_jine", "bj", "操作员", "付款方式") VALUES
    (substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day'), 3) || '10', '10000001', '张三',
     date((SELECT now FROM demo_clock), '-1 day') || ' 00:00:00', 't', 1311000, 950000, 69000, '', 'admin', '会员卡');

INSERT INTO member_consumption_line ("id", "id_2", "bianhao", "name", "jia", "shu", "zk", "jine", "zk_jine", "io", "操作员") VALUES
    (substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day'), 3) || '11',
     substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day'), 3) || '10',
     'G001', '青岛啤酒', 80000, 60000, 1000000, 480000, 80000, 't', 'admin'),
    (substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day'), 3) || '12',
     substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day'), 3) || '10',
     'G004', '中华香烟', 450000, 20000, 1000000, 900000, 450000, 't', 'admin'),
    (substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day', '+1 hours'), 3) || '21',
     substr(strftime('%Y%m%d%H%M%S', (SELECT now FROM demo_clock), '-1 day', '+1 hours'), 3) || '21',
     'G002', '可口可乐', 50000, 30000, 10000, 150000, 50000, 't', 'admin');
UPDATE member_consumption_line SET "b_1" = substr("id_2", 1, 12) || '00', "b_2" = '散客', "付款方式" = '现金',
    "b_3" = date((SELECT now FROM demo_clock), '-1 day') || ' 00:00:00'
    WHERE "name" = '可口可乐';
-- The sales point's sale is a goods-out document of its own, numbered as its line.
INSERT INTO stock_out ("出库编号", "出库时间", "出库类型", "商品编号", "商品名称", "商品类别", "商品单位", "商品数量",
                       "进货价格", "出库金额")
    SELECT "id", "b_3", '销售', 'G002', '可口可乐', '饮料', '听', "shu", 25000, 75000
      FROM member_consumption_line WHERE "name" = '可口可乐';

DROP TABLE demo_clock;
