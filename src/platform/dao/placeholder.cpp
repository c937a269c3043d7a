namespace dao { void placeholder() {} }
