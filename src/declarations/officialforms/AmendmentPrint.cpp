// Built in its own step.
