namespace workbook { void placeholder() {} }
