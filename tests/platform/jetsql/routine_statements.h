// The statements the data routines and the built-in reports run, as they build them, with a
// value in place of each part they fill in.
#pragma once

namespace jetsql::test {

// Each entry is run by RoutineSql in both date orders and rolled back afterwards, so entries need
// not fit together and may repeat. A new one needs its tables and fields in the current schema or
// in RoutineSql::SetUp; one that the engine refuses belongs in the list at the end. Neighbouring
// literals join into one string, so a long statement needs its blank at the break, and a missing
// comma would fuse two statements. Where DAR*86400 is compared with DATEDIFF('s', ...), days
// become seconds: 30 days are 2592000.
inline constexpr const char* kRoutineStatements[] = {
    // Host interface, start-up and settings
    "SELECT * from Controls",
    "Update eConfig set ActiveDB = 'X1'",
    "Update eConfig set BackupDB = 'X1'",
    "Update eKeys set [Value] = 'X1' where Variable = 'Tlog'",
    "Delete * from SUser",
    "Insert into SUser (Suser) values ('X1')",
    "Delete * from Controls",
    // Database schema and upgrades
    "SELECT i.Item, i.Warehouse, g.Active, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
    "CDbl(REOrderQty) AS RQ, g.Desc FROM Inventory AS i, gItems AS g WHERE (((i.Item) = [g].[Item])) AND "
    "g.ROREQ = '0' GROUP BY i.Item, i.Warehouse, i.StockLoc, g.Desc, i.ReOrderPT, i.ReOrderQTY, g.active;",
    // Lookup lists
    "Select count(Item) as CNT from gItems",
    "Select Desc from gItems where Item = 'X1'",
    "Select Consigned from gItems where Item = 'X1'",
    "Select Active from gItems where Item = 'X1'",
    "Select CostCenter from gItems where Item  = 'X1'",
    "Select ItemType from gItems where Item  = 'X1'",
    "Select Active from gItems where Item ='X1'",
    "Select UseWHCC, CostCenter from gItems where Item  = 'X1'",
    "Select CostCenter from gWH where Warehouse  = 'X1'",
    "Select sum(Quantity) as TOT from Inventory where Item = 'X1'",
    "Select Distinct Item, Warehouse, StockLoc, maxQty From Inventory where Item = 'X1'",
    "Select e_Desc from Equip where e_ID = 'X1'",
    "Select e_Desc, e_Model, e_Serial, e_Asset, e_Status from Equip where e_ID = 'X1'",
    "Select * from SubType",
    "Select * from CostCenters",
    "Select * from Building",
    "Select * from Units",
    "Select * from Curr",
    "Select * from ItemType",
    "Select * from gLeadTimes",
    "Select * from ItemType order by Type ASC",
    "Select Distinct Model from MfgVend where trim(Model)<>'' order by Model ASC",
    "SELECT Company_Name from Listing where Category <> 'INACTIVE'",
    // Item catalog and item editor
    "Select AltItem from gSubs s where mItem = 'X1'",
    "Select AssocItem from gAssoc where aItem = 'X1' order by AssocItem asc",
    "Select * from Relations where Child = 'X1'",
    "SELECT * from gItems where Item = 'X1'",
    "Update Parts set PartCost = '5.0' where Part = 'X1' and Inventoried = 1",
    "Update WOParts set PartCost = '5.0' where Part = 'X1' and Inventoried = 1",
    "Select Item, Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY From Inventory where Item = 'X1'",
    "Select s.altItem, g.desc from gSubs s, gItems g where s.altItem = g.item and s.[mItem] = 'X1'",
    "Select item, desc from gItems where [Item] <> 'X1'",
    "Select Item, Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY From Inventory where Item = 'X1' Group "
    "by Item, Warehouse, StockLoc, ReOrderPT, ReOrderQTY, MaxQTY",
    "Delete * from gAssoc where aItem = 'X1'",
    "Insert into GAssoc (aItem, AssocItem) values ('X1', 'X1')",
    "Delete * from Inventory where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1'",
    "Update Inventory Set ReOrderPT = 'X1'",
    "Update Inventory Set ReOrderQty = 'X1'",
    "Update Inventory Set MaxQty = 'X1'",
    "Select item, desc from gItems where [Item] <> 'X1' order by Item Asc",
    "Delete * from gSubs where mItem = 'X1'",
    "Insert into gSubs (mItem, altItem) values ('X1','X1')",
    "Delete * from gSubs where mItem = 'X1' and altItem = 'X1'",
    "Delete * from MfgVend where mItem ='X1'",
    "Update Parts set PartCost = 'X1' where Part = 'X1' and Inventoried = 1",
    "Update WOParts set PartCost = 'X1' where Part = 'X1' and Inventoried = 1",
    // Warehouses and stock locations
    "Select Warehouse from gWH",
    "Select warehouse from gWH where warehouse = 'X1'",
    "Update gWH set CostCenter = 'X1'",
    "Update gWH set Location = 'X1'",
    "Insert into StockLoc (StkLoc, Warehouse) values ('X1','X1')",
    "Select * from gWH where warehouse = 'X1'",
    "Select * from Inventory where warehouse = 'X1'",
    "Delete * from StockLoc where Warehouse ='X1'",
    "Delete * from gWH where Warehouse ='X1'",
    "Update gWH set Locked = '1'",
    "Update gWH set Locked = '0'",
    "Select [StkLoc] from StockLoc where Warehouse = 'X1'",
    "Select * from Inventory where warehouse = 'X1' and StockLoc = 'X1'",
    "Delete * from stockLoc where warehouse = 'X1' and StkLoc = 'X1'",
    "Select I.[Item], g.Desc, sum(cdbl(I.Quantity)) AS Qty from Inventory I, gItems g where I.Item = g.Item "
    "and I.Warehouse = 'X1' and I.StockLoc = 'X1' GROUP BY I.[ITEM], g.Desc",
    "Select * from StockLoc where Warehouse = 'X1' and stkLoc = 'X1'",
    "Delete * from StockLoc where stkloc = 'X1' and Warehouse = 'X1'",
    "Insert into StockLoc (stkloc, warehouse) values('X1','X1')",
    "Select * from StockLoc where StkLoc = 'X1' and Warehouse = 'X1'",
    "Update gWH set Warehouse = 'X1' where Warehouse = 'X1'",
    "Update StockLoc set Warehouse = 'X1' where Warehouse = 'X1'",
    "Update Inventory set Warehouse = 'X1' where Warehouse = 'X1'",
    "Update StockLoc set StkLoc = 'X1' where StkLoc = 'X1' and Warehouse = 'X1'",
    "Update Inventory set StockLoc = 'X1' where StockLoc = 'X1' and Warehouse = 'X1'",
    "Select * from StockLoc where Warehouse = 'X1'",
    "Select [Locked], [State] from gWH where [Warehouse] = 'X1'",
    "Select * from gWH order by Warehouse asc",
    "Select * from StockLoc where [Warehouse] = 'X1' order by StkLoc asc",
    "Select * from StockLoc order by stkLoc asc",
    "Select DISTINCT WAREHOUSE, STOCKLOC, REORDERPT, REORDERQTY, MAXQTY from Inventory where [Item] = 'X1'",
    // Stock transaction engine
    "Delete * from Trans where xDate is null",
    "DELETE * from Trans where cdate(xDate) < cdate('01/15/2024')",
    "DELETE * from Trans where cdate(format(xDate, 'MM/DD/YYYY'))  < cdate('01/15/2024')",
    "Select sum(cdbl(Quantity)) as tQty, MaxQty from Inventory where [Item] = 'X1' and warehouse = 'X1' and "
    "StockLoc = 'X1' group by MaxQty",
    "Select ReOrderPT, ReOrderQty, MaxQty from Inventory where [Item] = 'X1' and warehouse = 'X1' and "
    "StockLoc = 'X1'",
    "Delete * from Inventory where Item = 'X1' and VAL(Quantity) = 0 and Warehouse = 'X1' and StockLoc = "
    "'X1' and (Select count(*) from Inventory where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1' and "
    "val(Quantity)<>0) > 0",
    "SELECT MAX(TXID) as TXIDN FROM TRANS",
    "Select Locked, State from gWH where warehouse= 'X1'",
    "Select Cost from gItems where [Item] = 'X1'",
    "Select CPU, Type from MfgVend where mItem = 'X1' and CompName = 'X1' and Active = '1'",
    "Select * from NotifyRules where Rule = 'RECITEM'",
    "Select StockMeth from gItems where Item = 'X1'",
    "SELECT * FROM INVENTORY WHERE VAL(QUANTITY) <> 0 AND ITEM = 'X1'",
    "SELECT * FROM INVENTORY I, GITEMS G WHERE G.Item = I.Item AND VAL(QUANTITY) <> 0 AND  I.ITEM = 'X1'",
    "Select Expires, DAR from GItems where Item = 'X1'",
    "Select altItem from gSubs where mItem= 'X1'",
    "Select sum(cdbl(Quantity)) as subQty from Inventory where Item = 'X1'",
    "Select * from NotifyRules where Rule = 'OUTITEM'",
    "SELECT Value from EKeys where Variable = 'Tlog'",
    "select distinct Item, Warehouse, stockloc, ReOrderPT, ReOrderQty, MaxQty from Inventory where item = "
    "'X1' group by warehouse, stockloc, item, reorderpt, reorderqty, maxqty",
    "SELECT SUM(CDBL(QUANTITY)) as QT FROM INVENTORY WHERE ITEM = 'X1' AND WAREHOUSE = 'X1' AND STOCKLOC = "
    "'X1'",
    "SELECT TOP 1 REORDERPT, REORDERQTY, MAXQTY From INVENTORY WHERE ITEM = 'X1' AND WAREHOUSE = 'X1' AND "
    "STOCKLOC = 'X1'",
    "Select [Active] from gItems where Item = 'X1'",
    "SELECT * FROM INVENTORY WHERE ITEM = 'X1'",
    "SELECT DISTINCT I.WAREHOUSE FROM INVENTORY I, GWH G WHERE I.WAREHOUSE=G.WAREHOUSE AND I.ITEM = 'X1' AND "
    "G.LOCKED = '0' AND G.STATE <> '2'",
    "Select distinct g.warehouse, i.stockloc, i.maxqty as QT from inventory i, gWH g where "
    "i.Warehouse=g.Warehouse and i.item = 'X1' and G.LOCKED = '0' AND G.STATE <> '2'",
    "Select sum(cdbl(i.quantity)) as QT from inventory i, gWH g where i.Warehouse=g.Warehouse and i.item = "
    "'X1' and G.LOCKED = '0' AND G.STATE <> '2'",
    "Select Active from gItems where [Item] = 'X1'",
    "Select Distinct Warehouse from Inventory where [Item] = 'X1'",
    "Select Item, Desc from gItems",
    "Select Distinct Warehouse from Inventory where Item = 'X1'",
    "Select Distinct StockLoc from Inventory where Item = 'X1' and Warehouse = 'X1'",
    "Select Distinct StkLoc as StockLoc from StockLoc where Warehouse = 'X1'",
    "DELETE * from Trans where cdate(xDate) < cdate('02/01/2024')",
    "DELETE * from Trans where cdate(format(xDate, 'MM/DD/YYYY'))  < cdate('02/01/2024')",
    "Update Inventory set Quantity = 'X1' where invID = 1",
    // Transaction screens
    "Select * from gItems where Active = 'YES'",
    "Select * from gItems",
    "Select distinct CompName from MfgVend where mItem = 'X1' and Active = '1'",
    "Select Distinct StockLoc from Inventory where Warehouse = 'X1' and item = 'X1'",
    "Select e_CostCenter from Equip where e_id = 'X1'",
    "Select * from OpenWO where WONum = 'X1'",
    "Select * from WOC where WONum = 'X1'",
    "Select * from Equip where trim(e_DateRetired)=''",
    "Select DAR, Expires from gItems where Item = 'X1'",
    "Select * from Inventory where Item = 'X1' order by DateReceived desc",
    "Update Inventory set DateReceived = 'X1' where InvID = 1",
    "Update Inventory set Cost = 'X1' where InvID = 1",
    // Work orders, reservations and sibling links
    "Delete * from InvReserved where WONumber = 'X1'",
    "Select * from InvReserved where WONumber  = 'X1'",
    "select distinct Item, Warehouse, stockloc  from Inventory where item = 'X1' group by warehouse, "
    "stockloc, item",
    "Select TaskNum from cParts where WONum  = 'X1'",
    "Delete * from cParts where WONum = 'X1' and Inventoried = 1",
    "Insert into cParts (WONum, TaskNum, Part, PartQty, PartCost, Inventoried) values "
    "('X1','X1','X1','X1','5.0',1)",
    "select i.warehouse, i.stockloc, sum(cdbl(i.quantity)) as [TotalQty] from inventory i, gWH g where "
    "i.warehouse = g.warehouse and i.item = 'X1' and g.locked='0' and g.State <> '1' group by i.warehouse, "
    "i.stockloc",
    "SELECT i.warehouse, i.stockloc, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = "
    "I.Item AND I.ITEM = 'X1' AND (G.EXPIRES = 'NO' OR (G.EXPIRES = 'YES' AND Cdbl(G.DAR*86400) > "
    "DATEDIFF('s', i.DateReceived, Now))) group by i.warehouse, i.stockloc",
    "SELECT i.warehouse, i.stockloc, SUM(Cdbl(I.QUANTITY)) AS QTY, i.MaxQty FROM INVENTORY I, GITEMS G Where "
    "G.Item = I.Item AND I.ITEM = 'X1' AND (G.EXPIRES = 'NO' OR (G.EXPIRES = 'YES' AND Cdbl(G.DAR*86400) > "
    "DATEDIFF('s', i.DateReceived, Now))) group by i.warehouse, i.stockloc, i.MaxQty",
    "Select * from InvReserved where [PartNumber] = 'X1'",
    "Delete * from InvReserved",
    "Select * from WOParts where Inventoried = 1",
    "SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL] FROM DETAILS D INNER JOIN HEADER H ON H.ID = D.REQHEADERID "
    "WHERE D.ITEMPN = 'X1'",
    "SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL], CDBL(0 & SUM(CDBL(D.RQTY))) AS [RECD] FROM DETAILS D "
    "INNER JOIN HEADER H ON H.ID = D.REQHEADERID WHERE D.ITEMPN = 'X1'",
    "Select sum(cdbl(Quantity)) as Qty from InvReserved where PartNumber ='X1'",
    "Select Cost from gItems where Item = 'X1'",
    "Select TaskNum from OpenWO where WONum = 'X1'",
    "Select * from WOParts where WONum = 'X1'",
    "Update WOParts set PartQty = 'X1'",
    "Select TaskNum from WOC where WONum = 'X1'",
    "SELECT * FROM INVENTORY WHERE VAL(QUANTITY) <> 0 AND ITEM = 'X1' AND WAREHOUSE = 'X1' AND STOCKLOC = "
    "'X1' ORDER BY INVID ASC;",
    "Insert into cParts (WONum, TaskNum, Part, PartQty, PartCost, Inventoried) values "
    "('X1','X1','X1','X1','X1',1)",
    "SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL] FROM DETAILS D INNER JOIN HEADER H ON H.ID = D.REQHEADERID "
    "WHERE D.ITEMPN = 'X1' AND H.STATUS = 'OPEN'",
    "SELECT CDBL(0 & SUM(CDBL(D.QTY))) AS [TOTAL], CDBL(0 & SUM(CDBL(D.RQTY))) AS [RECD] FROM DETAILS D "
    "INNER JOIN HEADER H ON H.ID = D.REQHEADERID WHERE D.ITEMPN = 'X1' AND H.STATUS = 'OPEN'",
    "Select * from WOParts where WONum = 'X1' and Part = 'X1' and Inventoried = 1",
    "Update WOParts set PartQty = 'X1' where WONum = 'X1' and Part = 'X1' and Inventoried = 1",
    // Item details, on-hand views and attachments
    "Select sum(cdbl(Quantity)) as Qty from Inventory where Item = 'X1'",
    "Select sum(cdbl(Quantity)) as Qty from Inventory where Warehouse = 'X1'",
    "Select * from gAssoc where aItem = 'X1'",
    "Select OrderDetails from gItems where Item = 'X1'",
    "Select ConsignDetails from gItems where Item = 'X1'",
    "Select sum(cdbl(Quantity)) as Qty from Inventory where Warehouse = 'X1' and StockLoc = 'X1' and Item = "
    "'X1'",
    "Select * from gItems where [Item] = 'X1'",
    "Select * from Attach where PartNumber = 'X1'",
    "Select Expires from gItems where Item = 'X1'",
    "Select warehouse, stockloc, sum(cdbl(quantity)) as Qty from Inventory where [Item] = 'X1'",
    "SELECT I.WAREHOUSE, I.STOCKLOC, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = "
    "i.Item AND I.ITEM = 'X1'",
    "SELECT SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = I.Item AND I.ITEM = 'X1'",
    "Select Distinct StockLoc from Inventory where Item = 'X1'",
    "Select warehouse, stockloc, maxqty, sum(cdbl(quantity)) as Qty from Inventory where [Item] = 'X1'",
    "SELECT I.WAREHOUSE, I.STOCKLOC, I.MAXQTY, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where "
    "G.Item = i.Item AND I.ITEM = 'X1'",
    "SELECT TOP 20 t.Type as CT, count(g.itemtype) as CNT FROM itemtype t LEFT JOIN gitems as g on t.type = "
    "g.itemtype GROUP by t.Type order by count(g.itemtype) DESC;",
    "Select HazMatDetails, HazMatInd from gItems where Item = 'X1'",
    "Select * from Inventory where Item = 'X1' order by cdate(DateReceived) Desc",
    "Select * from Inventory where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1' order by "
    "cdate(DateReceived) Desc",
    "Select * from Trans where xItem = 'X1'",
    "Select count(*) as CNT from Relations where Child = 'X1'",
    "Select CompName from MfgVend where mItem = 'X1'",
    "SELECT DISTINCT WAREHOUSE, STOCKLOC FROM INVENTORY WHERE ITEM = 'X1'",
    "Delete * from Attach where PartNumber = 'X1'",
    "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values ('X1','X1','X1','X1')",
    "Update gItems set ItemType = 'X1' where ItemType = 'X1'",
    "Select warehouse, stockloc, sum(cdbl(quantity)) as Qty from Inventory where [Item] = 'X1' group by "
    "warehouse, stockloc",
    "SELECT I.WAREHOUSE, I.STOCKLOC, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = "
    "i.Item AND I.ITEM = 'X1' AND Cdbl(G.DAR*86400) > DATEDIFF('s', i.DateReceived, Now) group by "
    "i.warehouse, i.stockloc",
    "SELECT SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where G.Item = I.Item AND I.ITEM = 'X1' "
    "AND G.EXPIRES = 'YES' AND Cdbl(G.DAR*86400) > DATEDIFF('s', i.DateReceived, Now)",
    "Select Distinct StockLoc from Inventory where Item = 'X1' order by StockLoc asc",
    "Select warehouse, stockloc, maxqty, sum(cdbl(quantity)) as Qty from Inventory where [Item] = 'X1' group "
    "by warehouse, stockloc, maxqty",
    "SELECT I.WAREHOUSE, I.STOCKLOC, I.MAXQTY, SUM(Cdbl(I.QUANTITY)) AS QTY FROM INVENTORY I, GITEMS G Where "
    "G.Item = i.Item AND I.ITEM = 'X1' AND Cdbl(G.DAR*86400) > DATEDIFF('s', i.DateReceived, Now) group by "
    "i.warehouse, i.stockloc, i.maxqty",
    // Relations, substitutes and hierarchies
    "Select * from Equip order by e_ID Asc",
    "Select Item, Desc, Active, Consigned from gItems where item = 'X1'",
    "Select Item, Desc, Active, Consigned from gItems order by Item asc",
    "Select [Child] as [Item], 'NotUsed' as [Desc], [Parent], 'YES' as [Active], 'NO' as [Consigned], Qty "
    "from Relations where [Parent] = 'X1'",
    "Select Consigned, Active from gItems where Item = 'X1'",
    "SELECT * from gItems where Item <> 'X1'",
    "Select Distinct(ItemType) as Type from gItems where ItemType not in (Select * from ItemType)",
    "Select distinct v.compname, g.itemtype, g.item, v.type, g.active, g.consigned from gitems g, mfgvend v "
    "where g.item = v.mitem and v.compname = 'X1'",
    "Select t.*, g.* from gAssoc t, gItems g where t.aItem = g.Item and t.AssocItem ='X1'",
    "Select Item, Desc, Active, Consigned from gItems",
    "Select s.mItem, s.altItem, g.Desc from gSubs s, gItems g where s.altItem = g.Item and s.mItem = 'X1'",
    "select distinct a.aItem, g.desc, g.itemtype, g.active, g.consigned from gitems g, gAssoc a where g.item "
    "= a.aItem and a.AssocItem = 'X1'",
    "Update Relations set Qty = '5.0' where Parent = 'X1' and Child = 'X1'",
    "Select * from Equip",
    "Select Distinct e_Model from Equip where trim(e_Model)<>''",
    "Select e_ID from Equip where e_Model = 'X1'",
    "Select Item, Desc, Active, Consigned from gItems where item = 'X1' order by Item asc",
    "SELECT * from gItems where Item <> 'X1' order by Item asc",
    "Update Relations set Qty = 'X1' where Parent = 'X1' and Child = 'X1'",
    // Manufacturers and vendors
    "Select * from MfgVend where Mitem = 'X1' ORDER BY TYPE, COMPNAME ASC",
    "Select * from MfgVend where MItem = 'X1' and Active = '1'",
    "Select * from MfgVend where MItem = 'X1'",
    "Update MfgVend set CPU = '5.0' where mItem = 'X1' and CompName = 'X1'",
    "Select CPU from MfgVend where mItem = 'X1'",
    "Select CPU from MfgVend where mItem = 'X1' and Active = '1'",
    "Select Distinct CompName, Active from MfgVend where mItem = 'X1' and Type = '1'",
    "Select * from MfgVend where MItem = 'X1' and CompName = 'X1' and Type = 'X1'",
    "Delete * from MfgVend where MItem = 'X1' and CompName = 'X1' and Type = 'X1'",
    "Insert into MfgVend (MItem, Type, CompName, OrgPartNo, Model, CPU, LeadTime, Active) "
    "values('X1','X1','X1','X1','X1','5.0','01/15/2024','X1')",
    "Delete * from MfgVend where MItem = 'X1'",
    "Update gItems set Cost = '5.0' where Item = 'X1'",
    "Select Distinct CompName, Active from MfgVend where mItem = 'X1'",
    "Update MfgVend set CPU = 'X1' where mItem = 'X1' and CompName = 'X1'",
    "Update gItems set Cost= 'X1' where Item = 'X1'",
    "Insert into MfgVend (MItem, Type, CompName, OrgPartNo, Model, CPU, LeadTime, Active) "
    "values('X1','X1','X1','X1','X1','X1','X1','X1')",
    "Update gItems set Cost = 'X1' where Item = 'X1'",
    // Search and image browser
    "SELECT * from MfgVend where mItem ='X1'",
    "SELECT * from Inventory where Item ='X1'",
    "SELECT * from Relations where Parent ='X1'",
    "Select SiteID, Location from gSiteCfg where gAddin = 'Tallimar'",
    "Select sum(cdbl(quantity)) as Qty from Inventory where [Item] = 'X1'",
    "SELECT ITEM, DESC from gItems where Item = 'X1'",
    "Select Distinct Item, Desc, ImagePath from gItems",
    "Select Distinct v.Item, g.Desc, g.ImagePath from Inventory V, gItems G, MfgVend m Where v.Item = g.Item "
    "and g.Item = m.mItem and v.Warehouse = 'X1'",
    "SELECT * from Relations where Parent ='X1' or Child = 'X1'",
    "Select Distinct v.Item, g.Desc, g.ImagePath from Inventory V, gItems G, MfgVend m Where v.Item = g.Item "
    "and g.Item = m.mItem and v.Warehouse = 'X1' and v.StockLoc = 'X1' AND g.ITEMTYPE = 'X1' and m.CompName "
    "= 'X1' and m.Model = 'X1'",
    "Select * from gAssoc where aItem = 'X1' and AssocItem = 'X1'",
    // Transaction history and archive
    "Delete * from Trans",
    "Select Top 1 txID from Trans",
    "SELECT * From Trans WHERE CDATE(FORMAT(XDATE, 'MM/DD/YYYY')) < CDATE(FORMAT('02/01/2024', 'MM/DD/YYYY'))",
    // Report framework, printing and export
    "SELECT [Value] from eKeys where [Variable] = 'rptHeader'",
    "SELECT [Value] from eKeys where [Variable] = 'rptFile'",
    "Update eKeys SET [Value] = '0' where Variable = 'rptHeader'",
    "Update eKeys SET [Value] = ' ' where Variable = 'rptFile'",
    "Update eKeys SET [Value] = '1' where Variable = 'rptHeader'",
    "Update eKeys SET [Value] = 'X1'",
    "Select * from gSubs where mItem = 'X1'",
    "Select * from InvReserved where PartNumber = 'X1'",
    "Select sum(cdbl(Quantity)) as TQ from Inventory where Item = 'X1'",
    "SELECT XDATE, XUSER, XITEM, XFROMWH, XFROMST, XQTY, XCOST, NOTES, XCOSTCENTER From TRANS WHERE XTYPE = "
    "'CHECK-OUT' ORDER BY XITEM ASC",
    "Select RepSQL from Reports where RepTitle = 'X1'",
    "Select RepTitle from Reports",
    "Select RepTitle from Reports where MinAccess <> '2'",
    "Select RepTitle from Reports where MinAccess = '0'",
    "Select Distinct Item, Desc from gItems order by item asc",
    "Select Distinct Warehouse from gWH order by Warehouse asc",
    "Select Distinct StkLoc from StockLoc order by StkLoc Asc",
    "Select Distinct Type from ItemType order by Type Asc",
    "Select Distinct CompName from MfgVend order by CompName Asc",
    "Select Distinct StkLoc from StockLoc where Warehouse = 'X1' order by StkLoc Asc",
    "Select Distinct SubType from SubType order by SubType Asc",
    "Select Distinct StkLoc from StockLoc where Warehouse = 'X1'",
    "Select RepSQL, MinAccess from Reports where RepTitle = 'X1'",
    "Update Reports set RepSQL = 'X1' where RepTitle = 'X1'",
    "Update Reports set MinAccess = '0' where RepTitle = 'X1'",
    "Update Reports set MinAccess = '1' where RepTitle = 'X1'",
    "Update Reports set MinAccess = '2' where RepTitle = 'X1'",
    "Delete * from Reports where RepTitle = 'X1'",
    "Select RepTitle from Reports where RepTitle = 'X1'",
    "Insert into Reports (RepTitle, RepSQL, MinAccess) values ('X1',' ','0')",
    "Update eKeys SET [Value] = 'X1' where Variable = 'rptFile'",
    // Built-in report generator
    "SELECT ITEM, DESC FROM GITEMS ORDER BY ITEM ASC;",
    "SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM GROUP BY "
    "i.WAREHOUSE,  i.ITEM, g.DESC ORDER BY i.WAREHOUSE, i.ITEM, g.DESC ASC;",
    "SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM AND i.WAREHOUSE = "
    "'X1'",
    "SELECT ITEMTYPE, ITEM, [DESC] From GITEMS GROUP BY ITEMTYPE, ITEM, [DESC] ORDER BY ITEMTYPE, ITEM, "
    "[DESC] ASC;",
    "SELECT ITEMTYPE, ITEM, [DESC] From GITEMS WHERE ITEMTYPE = 'X1'",
    "SELECT STOCKMETH, ITEM, [DESC] From GITEMS GROUP BY STOCKMETH, ITEM, [DESC] ORDER BY STOCKMETH, ITEM, "
    "[DESC] ASC;",
    "SELECT STOCKMETH, ITEM, [DESC] From GITEMS WHERE STOCKMETH = 'X1'",
    "SELECT ACTIVE, ITEM, [DESC] From GITEMS GROUP BY ACTIVE, ITEM, [DESC] ORDER BY ACTIVE, ITEM, [DESC] "
    "ASC;",
    "SELECT ACTIVE, ITEM, [DESC] From GITEMS WHERE ACTIVE = 'X1'",
    "SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, Inventory i WHERE g.Item = "
    "i.Item Order by i.Warehouse, i.StockLoc, g.Item asc",
    "SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, Inventory i WHERE g.Item = "
    "i.Item and i.warehouse = 'X1'",
    "SELECT ITEM, DESC FROM GITEMS WHERE CONSIGNED = 'YES' ORDER BY ITEM ASC",
    "SELECT Distinct g.ITEM, g.[DESC], i.WAREHOUSE FROM GITEMS g, INVENTORY i WHERE g.ITEM = i.ITEM AND "
    "WAREHOUSE = 'X1'",
    "SELECT distinct g.Item as Orphan, g.[Desc] from gItems g where g.Item not in (Select distinct item from "
    "Inventory)",
    "SELECT G.ITEM, G.COST AS ACOST, G.DESC FROM GITEMS G ORDER BY G.ITEM ASC;",
    "Select g.Item, g.[Desc], v.CompName from gItems g, MfgVend v where g.Item = v.mItem and v.CompName<> '' "
    "order by v.CompName, g.Item, g.[Desc] asc",
    "Select Distinct g.Item, g.[Desc], v.LeadTime, v.CompName from gItems g, MfgVend v where g.Item = "
    "v.mItem and v.LeadTime<> '' order by v.LeadTime, g.item asc",
    "Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, gItems g Where "
    "i.Item = g.Item and g.expires = 'YES' and Cdbl(g.DAR*86400) < DATEDIFF('s', i.DateReceived, Now) Group "
    "by i.Item, i.warehouse, i.stockloc Order by i.Item, sum(cdbl(i.quantity)) desc;",
    "Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, gItems g Where "
    "i.Item = g.Item and g.expires = 'YES' and Cdbl(g.DAR*86400) < DATEDIFF('s', "
    "CDATE(format(format(i.DateReceived, 'MM/DD/YYYY'), 'DD/MM/YYYY')), Now) Group by i.Item, i.warehouse, "
    "i.stockloc Order by i.item, sum(cdbl(i.quantity)) desc;",
    "Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, gItems g Where "
    "i.Item = g.Item and g.expires = 'YES' and i.Warehouse = 'X1'",
    "Select AssocItem, aItem, [Desc] from gAssoc, gItems where gitems.Item = gAssoc.aItem order by aItem, "
    "AssocItem asc;",
    "Select AssocItem, aItem, [Desc] from gAssoc, gItems where gitems.Item = gAssoc.aItem order by "
    "AssocItem, aItem asc;",
    "SELECT distinct Warehouse, Location from gWH ORDER BY WAREHOUSE, LOCATION ASC",
    "SELECT WAREHOUSE, STKLOC From STOCKLOC GROUP BY WAREHOUSE, STKLOC ORDER BY WAREHOUSE, STKLOC ASC;",
    "SELECT WAREHOUSE, STKLOC From STOCKLOC where Warehouse = 'X1'",
    "SELECT G.ITEM, G.DESC, I.COST, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) AS OHQ FROM GITEMS G "
    "LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.DESC, I.COST ORDER BY G.ITEM, G.DESC ASC",
    "SELECT G.ITEM, G.DESC, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) as QTY, "
    "SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY)) * CDBL(IIF(ISNULL(I.COST), '0', I.COST))) AS COST "
    "FROM GITEMS G LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.DESC ORDER BY G.ITEM, G.DESC "
    "ASC",
    "SELECT DISTINCT CDBL(COST) AS ACOST, ITEM, SUM(CDBL(QUANTITY)) AS TOTAL FROM INVENTORY WHERE ITEM = "
    "'X1' GROUP BY ITEM, CDBL(COST) ORDER BY ITEM ASC;",
    "SELECT Distinct I.WAREHOUSE, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As Total FROM INVENTORY I, GITEMS G "
    "Where I.Item = G.Item GROUP BY I.WAREHOUSE order by Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) desc",
    "SELECT Distinct I.WAREHOUSE, Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) As Total FROM INVENTORY I, GITEMS G "
    "Where I.Item = G.Item AND G.CONSIGNED = 'NO' GROUP BY I.WAREHOUSE order by "
    "Sum((CDbl(I.QUANTITY))*cdbl(i.cost)) desc",
    "SELECT GITEMS.ITEMTYPE, SUM(CDBL(INVENTORY.QUANTITY)* CDBL(INVENTORY.COST)) AS TT FROM INVENTORY left "
    "JOIN GITEMS ON INVENTORY.ITEM = GITEMS.ITEM GROUP BY GITEMS.ITEMTYPE ORDER BY gITEMS.ITEMTYPE ASC",
    "SELECT GITEMS.ITEMTYPE, SUM(CDBL(INVENTORY.QUANTITY)* CDBL(INVENTORY.COST)) AS TT FROM INVENTORY left "
    "JOIN GITEMS ON INVENTORY.ITEM = GITEMS.ITEM WHERE GITEMS.CONSIGNED = 'NO' GROUP BY GITEMS.ITEMTYPE "
    "ORDER BY gITEMS.ITEMTYPE ASC",
    "Select Item, Desc from gItems order by Item asc",
    "SELECT MFGVEND.COMPNAME, GITEMS.ITEM, GITEMS.DESC, INVENTORY.WAREHOUSE, INVENTORY.STOCKLOC, "
    "SUM(CDBL('0' & INVENTORY.QUANTITY)) AS [OHQ], CDBL('0' & INVENTORY.REORDERPT) AS [RP], CDBL('0' & "
    "INVENTORY.MAXQTY) AS [MQ], SUM(CDBL('0' & INVENTORY.QUANTITY)) - CDBL('0' & INVENTORY.MAXQTY) AS "
    "[DELTA] FROM MFGVEND MFGVEND INNER JOIN (GITEMS LEFT JOIN INVENTORY ON GITEMS.ITEM = INVENTORY.ITEM) ON "
    "MFGVEND.MITEM = GITEMS.ITEM WHERE MFGVEND.COMPNAME = 'X1'",
    "SELECT MFGVEND.COMPNAME, GITEMS.ITEM, GITEMS.DESC, INVENTORY.WAREHOUSE, INVENTORY.STOCKLOC, "
    "SUM(CDBL('0' & INVENTORY.QUANTITY)) AS [OHQ], CDBL('0' & INVENTORY.REORDERPT) AS [RP], CDBL('0' & "
    "INVENTORY.MAXQTY) AS [MQ], SUM(CDBL('0' & INVENTORY.QUANTITY)) - CDBL('0' & INVENTORY.REORDERPT) AS "
    "[DELTA] FROM MFGVEND MFGVEND INNER JOIN (GITEMS LEFT JOIN INVENTORY ON GITEMS.ITEM = INVENTORY.ITEM) ON "
    "MFGVEND.MITEM = GITEMS.ITEM WHERE MFGVEND.COMPNAME = 'X1'",
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM GROUP BY G.ITEM, "
    "G.[DESC], i.Warehouse, i.StockLoc Order by i.Warehouse, i.StockLoc, g.Item, g.[Desc] asc",
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM WHERE i.Warehouse "
    "= 'X1'",
    "SELECT XITEM, XDATE, XTIME, XQTY, XCOST FROM TRANS WHERE (XTYPE = 'CHECK-IN' OR XTYPE = 'PO RECEIVE') "
    "AND XITEM = 'X1'",
    "Select xItem, xFromST, xCost, count(txID) as CID, Sum(cdbl(xQty)) as tQty from Trans where (xType = "
    "'CHECK-OUT' or xType = 'WO CONSUME') Group By xItem, xFromST, xCost Order by xItem asc",
    "Select Desc, Currency from gItems where Item = 'X1'",
    "SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM AND i.WAREHOUSE = "
    "'X1' GROUP BY i.WAREHOUSE,  i.ITEM, g.DESC ORDER BY i.WAREHOUSE, i.ITEM, g.DESC ASC;",
    "SELECT ITEMTYPE, ITEM, [DESC] From GITEMS WHERE ITEMTYPE = 'X1' GROUP BY ITEMTYPE, ITEM, [DESC] ORDER "
    "BY ITEMTYPE, ITEM, [DESC] ASC;",
    "SELECT STOCKMETH, ITEM, [DESC] From GITEMS WHERE STOCKMETH = 'X1' GROUP BY STOCKMETH, ITEM, [DESC] "
    "ORDER BY STOCKMETH, ITEM, [DESC] ASC;",
    "SELECT ACTIVE, ITEM, [DESC] From GITEMS WHERE ACTIVE = 'X1' GROUP BY ACTIVE, ITEM, [DESC] ORDER BY "
    "ACTIVE, ITEM, [DESC] ASC;",
    "SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, Inventory i WHERE g.Item = "
    "i.Item and i.warehouse = 'X1' and i.StockLoc = 'X1' Order by i.Warehouse, i.StockLoc, g.Item asc",
    "SELECT Distinct g.ITEM, g.[DESC], i.WAREHOUSE FROM GITEMS g, INVENTORY i WHERE g.ITEM = i.ITEM AND "
    "WAREHOUSE = 'X1' AND g.CONSIGNED = 'YES' ORDER BY G.ITEM, I.WAREHOUSE ASC",
    "Select i.Item, sum(cdbl(i.quantity)) as Qty, i.warehouse, i.stockloc from Inventory i, gItems g Where "
    "i.Item = g.Item and g.expires = 'YES' and i.Warehouse = 'X1' and Cdbl(g.DAR*86400) < DATEDIFF('s', "
    "i.DateReceived, Now) Group by i.Item, i.warehouse, i.stockloc Order by i.item, sum(cdbl(i.quantity)) "
    "desc;",
    "SELECT WAREHOUSE, STKLOC From STOCKLOC where Warehouse = 'X1' GROUP BY WAREHOUSE, STKLOC ORDER BY "
    "WAREHOUSE, STKLOC ASC;",
    "SELECT G.ITEM AS Item, G.[DESC], SUM(Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity))) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM WHERE i.Warehouse "
    "= 'X1' GROUP BY G.ITEM, G.[DESC], i.Warehouse, i.StockLoc  Order by i.Warehouse, i.StockLoc, g.Item, "
    "g.[Desc] asc",
    "SELECT XITEM, XDATE, XTIME, XQTY, XCOST FROM TRANS WHERE (XTYPE = 'CHECK-IN' OR XTYPE = 'PO RECEIVE') "
    "AND XITEM = 'X1' ORDER BY XDATE,XTIME ASC",
    "Select * from Trans where xtype IN ('WO CONSUME')  and cdate(xDate) >= cdate('02/01/2024') and cdate(xDate) <= "
    "cdate('02/01/2024') Order by txID desc",
    // Alerts, notifications and e-mail
    "Select * from Alerts where AlertType = 'ADDED'",
    "Select * from Alerts where AlertType = 'EDITED'",
    "Select * from Alerts where AlertType = 'DELETED'",
    "Select * from Alerts where AlertType = 'BELOW REORDER POINT'",
    "Select * from Alerts where AlertType = 'AT OR BELOW REORDER POINT'",
    "Select g.item, g.Desc, g.itemtype, g.subtype, v.Warehouse, v.StockLoc, v.ReOrderPT, "
    "sum(cdbl(v.Quantity)) as TQTY from gItems G, Inventory v where g.Item = v.Item and g.Item = 'X1' group "
    "by g.Item, g.Desc, g.itemtype, g.subtype, v.WareHouse, v.StockLoc, v.ReOrderPT",
    "Select * from NotifyRules where Rule = 'REORDERPT'",
    "Select EMail from EMPS where EmpName = 'X1'",
    "Select [Value] from eKeys where Variable = 'REQOPT'",
    "Select * from NotifyRules where Rule = 'XFERITEM'",
    "Update eKeys set [Value] = '1' where Variable = 'DISABLML'",
    "Update eKeys set [Value] = '0' where Variable = 'DISABLML'",
    "Select * from Alerts",
    "Delete * from Alerts where AlertUser = 'X1'",
    "SELECT * from EMPS",
    "Select * from Alerts where AlertUser = 'X1'",
    "Delete * from NotifyRules",
    "SELECT * from EMPS where EMail <> ''",
    "Select * from Listing where EMail <> ''",
    "select v.company_name, m.* from listing v inner join tessary_g m on  m.vnum = v.vendor_number where "
    "m.[e-mail] <> ''",
    "Select * from Listing where Company_Name = 'X1'",
    "Update eKeys set [Value] = 'X1' where Variable = 'X1'",
    "Delete * from Alerts where AlertUser = 'X1' and AlertType = 'X1' and AlertPr = 'X1'",
    "Select * from Alerts where AlertUser = 'X1' and AlertType = 'X1'",
    "Insert into Alerts (AlertUser, AlertType, AlertPr) values ('X1','X1','X1')",
    "Delete * from Alerts where AlertUser = 'X1' and AlertType = 'X1'",
    "Insert into NotifyRules(Account, Rule) values ('X1','REORDERPT')",
    // Administration, defaults and backup
    "Select * from Trans",
    "SELECT * From LOWITEMSB WHERE Q < RP;",
    "SELECT * From LOWITEMSB WHERE Q <= RP;",
    "SELECT * from EMPS where Role <> '0'",
    "SELECT PartNumber from Attach where PartNumber not in (Select Item from gItems)",
    "SELECT aItem from gAssoc where aItem not in (Select Item from gItems)",
    "SELECT mItem from gSubs where mItem not in (Select Item from gItems)",
    "SELECT altItem from gSubs where altItem not in (Select Item from gItems)",
    "Delete * from gSubs where altItem = 'X1'",
    "SELECT Item from Inventory where Item not in (Select Item from gItems)",
    "Delete * from Inventory where Item = 'X1'",
    "SELECT PartNumber from InvReserved where PartNumber not in (Select Item from gItems)",
    "Delete * from InvReserved where PartNumber = 'X1'",
    "SELECT mItem from MfgVend where mItem not in (Select Item from gItems)",
    "SELECT stkLoc from StockLoc where Warehouse not in (Select Warehouse from gWH)",
    "Update Inventory set Quantity = '0.0' where Quantity is null",
    "Update Inventory set Cost = '0.00' where Cost is null",
    "Update gItems set Cost = '0.00' where Cost is null",
    "Update gItems set Cost = format(Cost, '0.00#')",
    "Update Inventory set Quantity = format(Quantity, '0.0##')",
    "Update Inventory set ReOrderPT = format(ReOrderPT , '0.0##')",
    "Update Inventory set ReOrderQTY = format(ReOrderQTY , '0.0##')",
    "Update Inventory set MaxQTY = format(MaxQTY , '0.0##')",
    "Update Inventory set Cost = format(Cost, '0.00#')",
    "Update MfgVend set CPU = format(CPU, '0.00#')",
    "Update Relations set QTY = format(QTY, '0.0##')",
    "Delete * from Trans where txID is null",
    "Delete * from Trans where xDate = ''",
    "Update eKeys set [Value] = '1' WHERE Variable = 'REQOPT'",
    "Update eKeys set [Value] = '0' WHERE Variable = 'REQOPT'",
    "Select count(*) as CNT from gAssoc",
    "Select count(*) as CNT from gLeadTimes",
    "Select count(*) as CNT from gSubs",
    "Select count(*) as CNT from gWH",
    "Select count(*) as CNT from Inventory",
    "Select count(*) as CNT from InvReserved",
    "Select count(*) as CNT from ItemType",
    "Select count(*) as CNT from SubType",
    "Select count(*) as CNT from MfgVend",
    "Select count(*) as CNT from StockLoc",
    "Select count(*) as CNT from Reports",
    "Select count(*) as CNT from Attach",
    "Update eKeys set [Value] = 'X1' where [Variable] = 'X1'",
    "Update eKeys set [value] = 'X1' where Variable = '_WSIZ'",
    // Bulk operations and imports
    "Select sum(cdbl(Quantity)) as Q from Inventory where Item = 'X1'",
    "Select Type from ItemType where Type = 'X1'",
    "Insert into ItemType (Type) values ('X1')",
    "Select * from Units where Unit = 'X1'",
    "Insert into Units (Unit) values ('X1')",
    "Select * from CostCenters where Account = 'X1'",
    "Insert into CostCenters (Account) values ('X1')",
    "Update gItems set [Desc] = 'X1'",
    "Update gItems set ItemType = 'X1'",
    "Update gItems set UnitOfMeasure = 'X1'",
    "Update gItems set CostCenter = 'X1'",
    "Update Inventory set [ReOrderPT] = 'X1'",
    "Update Inventory set [ReOrderQty] = 'X1'",
    "Update Inventory set [MaxQty] = 'X1'",
    "Update gItems set Cost = 'X1'",
    "Update Inventory set Cost = 'X1'",
    "select CostCenter, UseWHCC from gItems where Item = 'X1'",
    "Update Inventory set Quantity = 'X1'",
    "Select count(*) as Q from gWH where Warehouse = 'X1'",
    "select SUM(CDBL(QUANTITY)), STOCKLOC from Inventory where Item = 'X1'",
    "select count(*) as Q from StockLoc where Warehouse = 'X1'",
    "Delete from Inventory Where Item = 'X1'",
    "Select EmpName from Emps where EmpName = 'X1'",
    "Delete * from Attach",
    "Delete * from gAssoc",
    "Delete * from gItems",
    "Delete * from gSubs",
    "Delete * from gWH",
    "Delete * from Inventory",
    "Delete * from MfgVend",
    "Delete * from StockLoc",
    "Delete * from SubType",
    "Delete * from Relations",
    "Select count(Item) as cnt from gItems where CostCenter = 'X1'",
    "Select count(xItem) as cnt from Trans where xCostCenter = 'X1'",
    "Update Trans set xCostCenter = 'X1'",
    "Select sum(cdbl(Quantity)) as Q from Inventory where Item = 'X1' and Warehouse = 'X1' and StockLoc = "
    "'X1'",
    "Update gItems set [Desc] = 'X1' where Item = 'X1'",
    "Update gItems set ItemType = 'X1' where Item = 'X1'",
    "Update gItems set UnitOfMeasure = 'X1' where Item = 'X1'",
    "Update gItems set CostCenter = 'X1' where Item = 'X1'",
    "Update Inventory set [ReOrderPT] = 'X1' where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1'",
    "Update Inventory set [ReOrderQty] = 'X1' where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1'",
    "Update Inventory set [MaxQty] = 'X1' where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1'",
    "Update Inventory set Cost = 'X1' where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1'",
    "Update Inventory set ReOrderPT  = 'X1' where Item = 'X1' and Warehouse = 'X1' and StockLoc = 'X1'",
    "select count(*) as Q from gWH where Warehouse = 'X1' and (Locked = '1' or State ='2')",
    "select SUM(CDBL(QUANTITY)), STOCKLOC from Inventory where Item = 'X1' and Warehouse = 'X1' GROUP BY "
    "STOCKLOC",
    "select count(*) as Q from StockLoc where Warehouse = 'X1' and StkLoc = 'X1'",
    "Delete from Inventory Where Item = 'X1' and Warehouse = 'X1'",
    "Select * from gItems where Item = 'X1' and Active <> 'NO'",
    "Select Distinct Warehouse from Inventory where Item = 'X1' and Warehouse = 'X1'",
    "Select Distinct StockLoc from Inventory where Item = 'X1' and StockLoc = 'X1'",
    "Update gItems set CostCenter = 'X1' where CostCenter = 'X1'",
    "Update Trans set xCostCenter = 'X1' where xCostCenter = 'X1'",
};

// Statements the engine refuses for a type reason (the routine skips them and goes on).
inline constexpr const char* kRefusedStatements[] = {
    "Delete * from Trans where txID = ''",
};

}  // namespace jetsql::test
