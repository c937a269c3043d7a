namespace jetsqlx { void placeholder() {} }
